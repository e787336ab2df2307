#pragma once
// Byte-level crypto the game needs: DES-CBC with PKCS#7 padding, strict
// standard Base64 and MD5. Nothing here logs or throws.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

using Bytes = std::vector<std::uint8_t>;
using DesKey = std::array<std::uint8_t, 8>;
using DesIv = std::array<std::uint8_t, 8>;

// Views the bytes of a text without copying.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// DES in CBC mode with PKCS#7 padding under one key, its schedule made once.
// Any 8 bytes make a key: parity bits are ignored and weak keys are used as given.
class DesCbc {
 public:
  explicit DesCbc(const DesKey& key);
  // The output always holds 8 * (n / 8 + 1) bytes.
  Bytes Encrypt(std::span<const std::uint8_t> plain, const DesIv& iv) const;
  // False (out cleared) for an empty input, a length that is no multiple of 8
  // or padding that is not PKCS#7.
  bool Decrypt(std::span<const std::uint8_t> cipher, const DesIv& iv, Bytes& plain) const;

 private:
  std::array<std::uint32_t, 32> schedule_;
};

Bytes DesCbcEncrypt(std::span<const std::uint8_t> plain, const DesKey& key, const DesIv& iv);
bool DesCbcDecrypt(std::span<const std::uint8_t> cipher, const DesKey& key, const DesIv& iv, Bytes& plain);

// A-Z a-z 0-9 + /, '=' padding to a multiple of 4, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Accepts only what Base64Encode writes: any other character, blank, missing
// or misplaced padding, or non-zero bits left over in the last character
// answers false (out cleared).
bool Base64Decode(std::string_view text, Bytes& bytes);

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes);
std::string HexText(std::span<const std::uint8_t> bytes, bool upperCase);
// MD5 of the text's bytes as 32 hexadecimal digits.
std::string Md5Hex(std::string_view bytes, bool upperCase);

}  // namespace runtime
