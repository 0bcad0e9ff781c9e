// The one-shot SHA-256 of a text against the standard's test vectors, and the digits it is written in.
#include "ortak/ozet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Ozet, Sha256OfATextMatchesTheKnownVectors) {
  const std::pair<std::string, std::string> vektorler[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Bytes as they are: a NUL inside the text counts.
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const auto& [metin, beklenen] : vektorler) {
    SCOPED_TRACE(metin);
    EXPECT_EQ(ozet::sha256_hex(metin), beklenen);
    const auto o = ozet::sha256(metin);
    ASSERT_TRUE(o);
    EXPECT_EQ(ozet::hex(*o), beklenen);
  }
}

TEST(Ozet, HexIsTwoLowerCaseDigitsPerByte) {
  const unsigned char b[] = {0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(ozet::hex(b), "000fa0ff");
  EXPECT_EQ(ozet::hex({}), "");
}

}  // namespace
