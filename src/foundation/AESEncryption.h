#pragma once
// The save store's cipher: DES-CBC with PKCS#7 padding under one key and one
// vector for every call, so equal texts give equal stored texts. The key text
// and the vector are settings, put in place by the start-up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class AESEncryption {
 public:
  // keyText: 8 ASCII characters; iv: the 8 vector bytes.
  static void Configure(std::string keyText, std::array<std::uint8_t, 8> iv);

  // The Base64 text of the cipher bytes; the text itself (logged) on failure.
  static std::string AESEncrypt(std::string_view text);
  // The deciphered text; the text itself (logged) when it is not a cipher text.
  static std::string AESDecrypt(std::string_view text);
  // The key text, taken from the setting when still empty.
  static const std::string& GetKeys();

 private:
  inline static std::string keys;
  inline static std::string configuredKeys;
  inline static std::array<std::uint8_t, 8> _key1{};
};
