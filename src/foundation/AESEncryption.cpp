/*
 * Turns texts into Base64 cipher texts and back with a DES cipher that is built on first use from
 * the configured key text. Configure has to run first, since the key text is empty until then.
 * Both directions fetch the cipher through the same cache and return their input unchanged on
 * failure, so the return value alone does not tell a caller that something went wrong.
 */
#include "foundation/AESEncryption.h"

#include <cstring>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "runtime/Crypto.h"
#include "runtime/Utf8.h"

namespace {

// The key schedule follows the key text; it is made again only when that changes.
struct CipherCache {
  // Tells a failed attempt from no attempt, so an unusable key text is not decoded again on every
  // call.
  bool made = false;
  std::string keyText;
  std::optional<runtime::DesCbc> des;
};
CipherCache g_cipher;

// Null when the first 8 characters of the key text are not exactly one DES key.
const runtime::DesCbc* Cipher() {
  const std::string& keyText = AESEncryption::GetKeys();
  // The vector is not part of this check because it is passed with each call; a Configure that
  // changes only the vector needs no new key schedule.
  if (g_cipher.made && g_cipher.keyText == keyText) return g_cipher.des ? &*g_cipher.des : nullptr;
  g_cipher.made = true;
  g_cipher.keyText = keyText;
  g_cipher.des.reset();
  std::string first;
  // Eight UTF-16 units can take more than 8 bytes in UTF-8, as with an accented letter, so the
  // byte count is tested too before the copy into the key.
  if (runtime::Utf16Prefix(runtime::Utf8Decode(keyText), 8, first) && first.size() == 8) {
    runtime::DesKey key;
    std::memcpy(key.data(), first.data(), key.size());
    g_cipher.des.emplace(key);
  }
  return g_cipher.des ? &*g_cipher.des : nullptr;
}

}  // namespace

void AESEncryption::Configure(std::string keyText, std::array<std::uint8_t, 8> iv) {
  configuredKeys = std::move(keyText);
  keys = configuredKeys;
  _key1 = iv;
}

const std::string& AESEncryption::GetKeys() {
  if (keys.empty()) keys = configuredKeys;
  return keys;
}

std::string AESEncryption::AESEncrypt(std::string_view text) {
  const runtime::DesCbc* des = Cipher();
  if (!des) {
    engine::Log::Error("AESEncrypt error! value:<" + std::string(text) + ">");
    return std::string(text);
  }
  return runtime::Base64Encode(des->Encrypt(runtime::AsBytes(text), _key1));
}

std::string AESEncryption::AESDecrypt(std::string_view text) {
  const runtime::DesCbc* des = Cipher();
  runtime::Bytes cipher, plain;
  // The order matters: the cipher is tested before it is used, and Base64Decode fills the bytes
  // that Decrypt reads.
  if (!des || !runtime::Base64Decode(text, cipher) || !des->Decrypt(cipher, _key1, plain)) {
    engine::Log::Error("Decrypt error! value:<" + std::string(text) + ">");
    return std::string(text);
  }
  return runtime::Utf8Decode(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}
