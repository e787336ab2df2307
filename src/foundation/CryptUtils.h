#pragma once
// The digest that signs tracking requests.
#include <string>
#include <string_view>

namespace VARNIK {

class CryptUtils {
 public:
  // MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
  static std::string Md5(std::string_view text);
};

}  // namespace VARNIK
