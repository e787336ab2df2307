/*
 * Subtracts one long constant from another with the arbitrary-precision integers and logs operands
 * and result, which a person has to judge, as nothing is compared here.
 */
#include "foundation/ZuMathf.h"

#include <string>

#include "engine/Log.h"
#include "foundation/ComputeStringInt.h"

namespace {

// Two fixed 180-digit operands.
const std::string kFirst =
    "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
    "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890";
// As long as kFirst but larger, so the difference logged by TestMathf is negative.
const std::string kSecond =
    "987654321098765432109876543210987654321098765432109876543210987654321098765432109876543210"
    "987654321098765432109876543210987654321098765432109876543210987654321098765432109876543210";

}  // namespace

void ZuMathf::TestMathf() {
  Sqrt::Integer first, second;
  if (!Sqrt::ParseWholeNumber(kFirst, first) || !Sqrt::ParseWholeNumber(kSecond, second)) {
    engine::Log::Info("转换失败！");
    return;
  }
  engine::Log::Info("输入的值为：" + kFirst + " && " + kSecond + " \n" + "输出的值为" + Sqrt::IntegerText(Sqrt::Integer(first - second)));
}
