// How a text holds its bytes: a block of one pointer's size that copies and
// moves without throwing, and a block filled in place.

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/text/AnsiString.h"

namespace {
// Containers move texts only when moving cannot throw, and a record of
// texts is exchanged pointer by pointer only when a text is one pointer.
static_assert(std::is_nothrow_copy_constructible_v<AnsiString> && std::is_nothrow_move_constructible_v<AnsiString>);
static_assert(std::is_nothrow_copy_assignable_v<AnsiString> && std::is_nothrow_move_assignable_v<AnsiString>);
static_assert(std::is_nothrow_swappable_v<AnsiString>);
static_assert(sizeof(AnsiString) == sizeof(void*));

TEST(AnsiStringBlock, WrittenFillsItsBlockInPlace) {
    bool called = false;
    EXPECT_TRUE(AnsiString::Written(0, [&](char*) { called = true; }).IsEmpty());
    EXPECT_FALSE(called);

    const AnsiString text = AnsiString::Written(3, [](char* bytes) {
        bytes[0] = 'a';
        bytes[1] = '\0';
        bytes[2] = 'c';
    });
    EXPECT_EQ(text.View(), std::string_view("a\0c", 3));
    EXPECT_EQ(text.c_str()[3], '\0');
    EXPECT_EQ((text + "d").View(), std::string_view("a\0cd", 4));
}

TEST(AnsiStringBlock, ExchangesAndMovesHandOverTheBlock) {
    AnsiString a("a text longer than any short-string buffer");
    AnsiString b("another");
    const char* const aBytes = a.c_str();
    swap(a, b);
    EXPECT_EQ(b.c_str(), aBytes);
    std::swap(a, b);
    EXPECT_EQ(a.c_str(), aBytes);
    AnsiString moved = std::move(a);
    EXPECT_EQ(moved.c_str(), aBytes);
    b = std::move(moved);
    EXPECT_EQ(b.c_str(), aBytes);
    EXPECT_TRUE(AnsiString("").IsEmpty());
}
}  // namespace
