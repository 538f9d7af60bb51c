/*
 * Checks a list of named tags: the order and uniqueness of names, the error codes, and how text is
 * cut to fit the caller's buffer.
 */
#include "Qelvo2/engine/job/MediaComment.h"

#include "support/Results.h"

TEST(MediaComment, KeepsOneValuePerNameInTheOrderOfFirstUse)
{
    CQelvoMediaComment comment;
    // Names are case-sensitive and may be empty. The second "title" replaces A in its old place,
    // so B is read at index 0.
    for (const auto& [name, value] : {std::pair{"title", "A"}, {"Title", "C"}, {"", ""}, {"title", "B"}})
        ASSERT_OK(comment.SetValue(name, value));

    std::string all;
    char name[8];
    char value[8];
    ULONG index = 0;
    for (; comment.GetItem(index, name, sizeof name, value, sizeof value) == S_OK; ++index)
        all += FormatText("%s=%s;", name, value);
    EXPECT_EQ("title=B;Title=C;=;", all);
    EXPECT_HR(E_FAIL, comment.GetItem(index, name, sizeof name, value, sizeof value));
}

TEST(MediaComment, TellsNoTagsFromAMissingName)
{
    CQelvoMediaComment comment;
    char value[8];
    ASSERT_OK(comment.SetValue("title", "A"));
    // A missing name gives E_INVALIDARG while other tags exist, but E_FAIL once the list is empty.
    EXPECT_HR(E_INVALIDARG, comment.GetValue("artist", value, sizeof value));
    EXPECT_HR(E_POINTER, comment.SetValue("title", nullptr));

    comment.Clear();
    EXPECT_HR(E_FAIL, comment.GetValue("title", value, sizeof value));
}

TEST(MediaComment, CutsBetweenCharacters)
{
    const struct {
        const char* text;
        size_t size;
        const char* expected;
    } cases[] = {
        {"abcdef", 4, "abc"},    {"abc", 4, "abc"}, {"ab\u00E9", 4, "ab"}, {"ab\u00E9z", 5, "ab\u00E9"},
        {"a\U0001F3AC", 5, "a"}, {"\u20AC", 3, ""}, {"abc", 0, "intact"},
    };
    for (const auto& [text, size, expected] : cases) {
        CQelvoMediaComment comment;
        comment.SetValue(text, text);
        char byName[8] = "intact";
        char name[8] = "intact";
        char value[8] = "intact";
        EXPECT_OK(comment.GetValue(text, byName, size));
        EXPECT_OK(comment.GetItem(0, name, size, value, size));
        for (const char* cut : {byName, name, value})
            EXPECT_STREQ(expected, cut) << text;
    }
}
