/*
 * Hands the text straight to runtime::Md5Hex and returns its result.
 */
#include "foundation/CryptUtils.h"

#include "runtime/Crypto.h"

namespace VARNIK {

std::string CryptUtils::Md5(std::string_view text) { return runtime::Md5Hex(text, true); }

}  // namespace VARNIK
