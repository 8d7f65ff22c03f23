/*
 * Checks SplitText against SplitExactly. SplitText returns every part between separators, empty
 * ones included. SplitExactly<N> returns a fixed array only when the text has exactly N parts.
 */
#include "core/split_text.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

struct SplitCase {
    std::string_view Text;
    std::vector<std::string_view> Parts;
};

// Both splitters agree on every text; the exact one only answers when the count matches.
TEST(SplitText, GivesEveryPartAndTheExactSplitOnlyAtTheRightCount) {
    // An empty text is one empty part, and two separators alone give three empty parts, so a
    // trailing separator adds an empty last part.
    const SplitCase cases[] = {
        {"", {""}},
        {";;", {"", "", ""}},
        {"a;b;c", {"a", "b", "c"}},
        {"a;;c;", {"a", "", "c", ""}},
        {"abc", {"abc"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitText(c.Text, ';'), c.Parts);
        const auto three = SplitExactly<3>(c.Text, ';');
        ASSERT_EQ(three.has_value(), c.Parts.size() == 3);
        if (three) {
            EXPECT_EQ(std::vector<std::string_view>(three->begin(), three->end()), c.Parts);
        }
        const auto one = SplitExactly<1>(c.Text, ';');
        ASSERT_EQ(one.has_value(), c.Parts.size() == 1);
    }
}

} // namespace
} // namespace rav
