// The platform text lookup: signature layout and the lookup contract.
#include <gtest/gtest.h>

#include <string>

#include "text_lookup.h"

TEST(TextLookup, SignatureFields)
{
    EXPECT_EQ(platform_text_signature(nullptr), 0u);
    EXPECT_EQ(platform_text_signature(""), 0u);
    EXPECT_EQ(platform_text_signature("A"), 0x4141000000010041ull);

    // "a b!": weighted 1*97+2*32+3*98+4*33 = 587; length 4; separators ' ' and '!';
    // even positions 32+33 = 65; first 'a', last '!'.
    EXPECT_EQ(platform_text_signature("a b!"), 0x2161004102040000ull | 587u);

    // Characters are signed: 0xFF counts as -1 in the sums but as 0xFF in the byte fields.
    EXPECT_EQ(platform_text_signature("\xff"), 0xFFFF00000001FFFFull);
    std::string two = "x\xff";  // even sum -1 -> 0xFFFF; weighted 120 - 2 = 118
    EXPECT_EQ(platform_text_signature(two.c_str()), 0xFF78FFFF00020076ull);
}

TEST(TextLookup, EmptyTableReturnsTheGivenPointer)
{
    bool found = true;
    const char* text = "Welcome to the league";
    EXPECT_EQ(lookup_platform_text(text, &found), text);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_STREQ(lookup_platform_text(nullptr, &found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(lookup_platform_text(text), text);
}

TEST(TextLookup, RegisteredTextsAreFoundBySignature)
{
    const char* words[] = {"zeta", "alpha", "mid", "Omega", "b"};
    for (const char* w : words)
        ASSERT_TRUE(add_platform_text(w, (std::string("<") + w + ">").c_str()));
    EXPECT_EQ(get_platform_text_count(), 5);
    for (const char* w : words) {
        bool found = false;
        EXPECT_EQ(std::string(lookup_platform_text(w, &found)), std::string("<") + w + ">");
        EXPECT_TRUE(found);
    }
    ASSERT_TRUE(add_platform_text("mid", "replaced"));
    EXPECT_EQ(get_platform_text_count(), 5);
    EXPECT_STREQ(lookup_platform_text("mid"), "replaced");
    EXPECT_FALSE(add_platform_text(nullptr, "x"));

    bool found = true;
    const char* other = "not registered";
    EXPECT_EQ(lookup_platform_text(other, &found), other);
    EXPECT_FALSE(found);

    clear_platform_texts();
    EXPECT_EQ(get_platform_text_count(), 0);
    EXPECT_STREQ(lookup_platform_text("alpha"), "alpha");
}
