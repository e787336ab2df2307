/*
 * Encrypts and hashes through the Nettle library and converts bytes to and from text. A DesCbc
 * expands its key once in the constructor; Encrypt and Decrypt then work on local copies of that
 * schedule and of the IV, so calls leave the object unchanged and may come in any order. Base64
 * and hexadecimal are done by hand here.
 */
#include "runtime/Crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <cstring>

namespace runtime {
namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// The schedule is kept as plain words and moved by memcpy in both directions, so the two sizes
// must agree.
static_assert(sizeof(des_ctx) == sizeof(std::array<std::uint32_t, 32>), "DES schedule size");

// Nettle's CBC routines pass the cipher context as a void pointer; these adapters have that exact
// signature, so no function pointer needs casting.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

DesCbc::DesCbc(const DesKey& key) {
  // The cipher ignores parity bits; fixing them on a copy keeps the library
  // from refusing keys that are fine, and a weak key is still set up and used.
  std::uint8_t fixed[DES_KEY_SIZE];
  des_fix_parity(DES_KEY_SIZE, fixed, key.data());
  des_ctx ctx;
  (void)des_set_key(&ctx, fixed);
  std::memcpy(schedule_.data(), &ctx, sizeof ctx);
}

Bytes DesCbc::Encrypt(std::span<const std::uint8_t> plain, const DesIv& iv) const {
  // The padding is 1 to 8 bytes, each holding the count: 5 bytes get three 3s, and 8 bytes get a
  // whole extra block of 8s. Decrypt can therefore always read the count from the last byte.
  const std::size_t pad = kBlock - plain.size() % kBlock;
  Bytes buffer(plain.size() + pad, static_cast<std::uint8_t>(pad));
  if (!plain.empty()) std::memcpy(buffer.data(), plain.data(), plain.size());
  des_ctx ctx;
  std::memcpy(&ctx, schedule_.data(), sizeof ctx);
  // The CBC routine overwrites its IV as it goes, so it gets a copy.
  DesIv chain = iv;
  cbc_encrypt(&ctx, &EncryptBlocks, kBlock, chain.data(), buffer.size(), buffer.data(), buffer.data());
  return buffer;
}

bool DesCbc::Decrypt(std::span<const std::uint8_t> cipher, const DesIv& iv, Bytes& plain) const {
  plain.clear();
  if (cipher.empty() || cipher.size() % kBlock != 0) return false;
  Bytes buffer(cipher.begin(), cipher.end());
  des_ctx ctx;
  std::memcpy(&ctx, schedule_.data(), sizeof ctx);
  DesIv chain = iv;
  cbc_decrypt(&ctx, &DecryptBlocks, kBlock, chain.data(), buffer.size(), buffer.data(), buffer.data());
  const std::uint8_t pad = buffer.back();
  // This bound also keeps the start of the loop below inside the buffer, which holds at least 8
  // bytes.
  if (pad == 0 || pad > kBlock) return false;
  for (std::size_t i = buffer.size() - pad; i < buffer.size(); ++i)
    if (buffer[i] != pad) return false;
  buffer.resize(buffer.size() - pad);
  plain = std::move(buffer);
  return true;
}

Bytes DesCbcEncrypt(std::span<const std::uint8_t> plain, const DesKey& key, const DesIv& iv) {
  return DesCbc(key).Encrypt(plain, iv);
}

bool DesCbcDecrypt(std::span<const std::uint8_t> cipher, const DesKey& key, const DesIv& iv, Bytes& plain) {
  return DesCbc(key).Decrypt(cipher, iv, plain);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Filling with '=' first means the tail writes only its data characters: the single byte "M"
  // becomes "TQ==".
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

bool Base64Decode(std::string_view text, Bytes& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  // Looking two from the end is in range because a non-empty text has at least 4 characters here.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be padded. Any '=' elsewhere reaches Sextet, gets -1 and fails the
    // text, as in "TQ==TQ==".
    const std::size_t dataChars = last ? 4 - padding : 4;
    std::uint32_t v = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      int s = 0;
      if (j < dataChars) {
        s = Sextet(text[i + j]);
        if (s < 0) return false;
      }
      // Padding places shift in zeros, so v always spans 24 bits and its bytes sit at fixed
      // positions.
      v = (v << 6) | static_cast<std::uint32_t>(s);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (dataChars == 2) {
      // "TR==" would give the same byte as "TQ==" but leaves 0x1000 here, so it is refused and
      // each byte string has one accepted spelling.
      if ((v & 0xFFFF) != 0) return false;  // leftover bits must be zero
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (dataChars == 3) {
      if ((v & 0xFF) != 0) return false;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(v));
  }
  // Filled only on success; every earlier return leaves the output empty.
  bytes = std::move(out);
  return true;
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), bytes.data());
  std::array<std::uint8_t, 16> digest{};
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string HexText(std::span<const std::uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High half first, so the byte 10 is written as "0a".
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::string Md5Hex(std::string_view bytes, bool upperCase) {
  const auto digest = Md5(AsBytes(bytes));
  return HexText(digest, upperCase);
}

}  // namespace runtime
