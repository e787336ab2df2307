/*
 * Checks the DES-CBC, Base64 and MD5 helpers against known answers, round trips and malformed
 * input. Hex literals pass through FromHex and, for keys, Key, so each test can state its bytes as
 * text. Decrypt tests feed on ciphertext made by the encrypt function, so an error mirrored in
 * both directions would pass them; the fixed one-block answer is what ties the cipher to an
 * outside value. Output buffers are often filled beforehand to show that the decoders replace or
 * clear old contents.
 */
#include "runtime/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runtime::Bytes;

// Takes two digits at a time, so an odd last digit is dropped: "ABC" gives the single byte AB. A
// pair that does not start with a hex digit makes std::stoi throw.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// The copy has no bound of its own, so the text must not decode to more bytes than DesKey holds.
// Shorter text leaves the remaining key bytes zero.
runtime::DesKey Key(std::string_view hex) {
  runtime::DesKey k{};
  Bytes b = FromHex(hex);
  std::copy(b.begin(), b.end(), k.begin());
  return k;
}

const runtime::DesIv kZeroIv{};
const runtime::DesIv kIv{1, 2, 3, 4, 5, 6, 7, 8};

TEST(DesCbc, KnownAnswerForOneBlock) {
  // With a zero vector the first CBC block is the plain DES block.
  Bytes cipher = runtime::DesCbcEncrypt(FromHex("0123456789ABCDEF"), Key("133457799BBCDFF1"), kZeroIv);
  // Eight plain bytes already fill a block, so a second block of pure padding follows. Only the
  // first block is compared with the known answer.
  ASSERT_EQ(cipher.size(), 16u);
  EXPECT_EQ(runtime::HexText(std::span(cipher).first(8), true), "85E813540F0AB405");
}

TEST(DesCbc, PadsToWholeBlocksAndRoundTrips) {
  const auto key = Key("71374C6D32587739");
  // Lengths 0 to 25 cover the empty input, partial blocks, the exact multiples 8, 16 and 24, and
  // one byte past each of them.
  for (std::size_t n = 0; n <= 25; ++n) {
    Bytes plain(n);
    for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
    Bytes cipher = runtime::DesCbcEncrypt(plain, key, kIv);
    // At least one padding byte is required: n = 7 gives 8 bytes, while n = 8 gives 16.
    EXPECT_EQ(cipher.size(), 8 * (n / 8 + 1)) << n;
    Bytes back{9, 9};
    ASSERT_TRUE(runtime::DesCbcDecrypt(cipher, key, kIv, back)) << n;
    EXPECT_EQ(back, plain) << n;
  }
}

TEST(DesCbc, VectorChainsBlocks) {
  const auto key = Key("71374C6D32587739");
  Bytes two(16, 0x41);  // equal plain blocks must not give equal cipher blocks
  Bytes cipher = runtime::DesCbcEncrypt(two, key, kIv);
  EXPECT_NE(Bytes(cipher.begin(), cipher.begin() + 8), Bytes(cipher.begin() + 8, cipher.begin() + 16));
  // Same key and plain text, so the vector alone must account for the difference.
  EXPECT_NE(cipher, runtime::DesCbcEncrypt(two, key, kZeroIv));
}

TEST(DesCbc, ParityBitsAreIgnoredAndWeakKeysAreUsed) {
  const Bytes plain{'s', 'a', 'v', 'e'};
  // '0' (0x30) and '1' (0x31) differ only in the parity bit.
  EXPECT_EQ(runtime::DesCbcEncrypt(plain, Key("3030303030303030"), kIv),
            runtime::DesCbcEncrypt(plain, Key("3131313131313131"), kIv));
  // A weak key is its own inverse: enciphering a cipher block again gives the plain block back.
  const auto weak = Key("0101010101010101");
  Bytes block = FromHex("0011223344556677");
  Bytes once = runtime::DesCbcEncrypt(block, weak, kZeroIv);
  // Only the first cipher block is fed back, since the second holds padding. With a zero vector
  // this is the bare block operation applied twice.
  Bytes twice = runtime::DesCbcEncrypt(std::span(once).first(8), weak, kZeroIv);
  // Without this check, a cipher that returned its input unchanged would satisfy the next one.
  EXPECT_NE(Bytes(once.begin(), once.begin() + 8), block);
  EXPECT_EQ(Bytes(twice.begin(), twice.begin() + 8), block);
  Bytes back;
  ASSERT_TRUE(runtime::DesCbcDecrypt(once, weak, kZeroIv, back));
  EXPECT_EQ(back, block);
}

TEST(DesCbc, DecryptRejectsBadLengthAndBadPadding) {
  const auto key = Key("71374C6D32587739");
  Bytes out{1};
  EXPECT_FALSE(runtime::DesCbcDecrypt(Bytes{}, key, kIv, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(runtime::DesCbcDecrypt(Bytes(7), key, kIv, out));
  EXPECT_FALSE(runtime::DesCbcDecrypt(Bytes(9), key, kIv, out));
  // Encipher one block whose last bytes are the padding to test, then drop the
  // padding block the encoder added.
  auto firstBlockDecrypts = [&](Bytes block, Bytes& plain) {
    // The block is full, so the encoder's own padding goes into a second block. Keeping the first
    // 8 bytes makes the block's own tail act as the padding.
    Bytes cipher = runtime::DesCbcEncrypt(block, key, kIv);
    return runtime::DesCbcDecrypt(std::span(cipher).first(8), key, kIv, plain);
  };
  // The last byte is the padding count: 0 is below the range, 9 is longer than a block, and 3
  // after 1, 2 fails because all three padding bytes must equal the count.
  EXPECT_FALSE(firstBlockDecrypts({1, 2, 3, 4, 5, 6, 7, 0}, out));
  EXPECT_FALSE(firstBlockDecrypts({1, 2, 3, 4, 5, 6, 7, 9}, out));
  EXPECT_FALSE(firstBlockDecrypts({1, 2, 3, 4, 5, 1, 2, 3}, out));
  ASSERT_TRUE(firstBlockDecrypts({1, 2, 3, 4, 5, 3, 3, 3}, out));
  EXPECT_EQ(out, (Bytes{1, 2, 3, 4, 5}));
  // A whole block of padding is valid and leaves no data, so only the return value separates this
  // empty result from a failure.
  ASSERT_TRUE(firstBlockDecrypts({8, 8, 8, 8, 8, 8, 8, 8}, out));
  EXPECT_TRUE(out.empty());
}

TEST(Base64, StandardVectors) {
  // Lengths 0 to 6 meet each tail length twice or more. The last row packs into the 6-bit values
  // 62, 63, 62, 63, which reaches the two symbols that are not letters or digits.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(runtime::Base64Encode(runtime::AsBytes(plain)), text);
    Bytes decoded;
    ASSERT_TRUE(runtime::Base64Decode(text, decoded)) << text;
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
  }
}

TEST(Base64, EveryByteRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  for (std::size_t n = 0; n <= all.size(); n += 1 + n / 3) {
    std::span<const std::uint8_t> part(all.data(), n);
    const std::string text = runtime::Base64Encode(part);
    EXPECT_EQ(text.size() % 4, 0u);
    Bytes back;
    ASSERT_TRUE(runtime::Base64Decode(text, back));
    EXPECT_EQ(back, Bytes(part.begin(), part.end()));
  }
}

TEST(Base64, DecodeIsStrict) {
  // These cover absent, misplaced or surplus padding, whitespace, and symbols from outside the
  // alphabet. "Zh==" and "Zm9=" are well formed but carry nonzero bits that no output byte uses,
  // so accepting them would let several texts decode to the same bytes.
  const char* rejected[] = {
      "Zg=",       "Zg",        "Zm9",  "Z===",     "====",     "=Zg=",      "Zg==Zg==", "Zm9v\n",
      "Zm9v YmFy", " Zm9v",     "Zm9-", "Zm_v",     "Zm9vYmFy=", "Zh==",     "Zm9=",     "Zg=a",
      "Zm\x80v",   "Zm9vYg==\r"};
  for (const char* text : rejected) {
    Bytes out{1, 2};
    EXPECT_FALSE(runtime::Base64Decode(text, out)) << '"' << text << '"';
    EXPECT_TRUE(out.empty());
  }
  Bytes withNul;
  // The explicit length keeps the NUL inside the view. Built from a plain C string it would end at
  // "Zm" and be refused for its length instead.
  EXPECT_FALSE(runtime::Base64Decode(std::string_view("Zm\0v", 4), withNul));
}

// The flag selects upper-case digits. The last row shows that bytes above 0x7F are hashed as
// given.
TEST(Md5, KnownDigestsInBothCases) {
  EXPECT_EQ(runtime::Md5Hex("", false), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(runtime::Md5Hex("abc", false), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(runtime::Md5Hex("The quick brown fox jumps over the lazy dog", true), "9E107D9D372BB6826BD81D3542A419D6");
  EXPECT_EQ(runtime::Md5Hex("\xe4\xb8\xad", false), "aed1dfbc31703955e64806b799b67645");
}

}  // namespace
