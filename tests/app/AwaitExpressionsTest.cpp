// No lambda is made inside a co_await expression. GCC 12 destroys such a temporary twice,
// so whatever it captured (a shared_ptr, a handle) is released twice and read after it is
// freed; the sanitized suite finds it only on a path some test runs, the normal build never.
// The awaited condition or task goes into a named local first (engine/task/Task.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked out (newlines kept, so that
// line numbers stay right).
std::string CodeOnly(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < s.size();) {
        auto blank = [&](size_t from, size_t to) {
            for (size_t k = from; k < to && k < s.size(); ++k)
                if (out[k] != '\n') out[k] = ' ';
        };
        if (s.compare(i, 2, "//") == 0) {
            const size_t end = s.find('\n', i);
            blank(i, end);
            i = end == std::string::npos ? s.size() : end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (s.compare(i, 2, "R\"") == 0) {
            const size_t open = s.find('(', i);
            const std::string close = fmt::format("){}\"", s.substr(i + 2, open - i - 2));
            const size_t end = s.find(close, open);
            const size_t stop = end == std::string::npos ? s.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (s[i] == '"' || (s[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]))))) {
            // (a quote after a digit is a digit separator: 1'000)
            const char q = s[i];
            size_t k = i + 1;
            while (k < s.size() && s[k] != q && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Whether the expression, which runs to its ';' or to the bracket that closes around it,
// makes a lambda: a '[' that starts an operand rather than indexing one.
bool MakesALambda(const std::string& code, size_t from) {
    int depth = 0;
    char before = '(';  // the last character that was not a space
    for (size_t i = from; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '[' && (before == '(' || before == ',' || before == '=' || before == '{')) return true;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (--depth < 0) return false;
        }
        if (c == ';' && depth == 0) return false;
        if (!std::isspace(static_cast<unsigned char>(c))) before = c;
    }
    return false;
}

// "file:line: text" for each co_await of the text that makes a lambda.
std::string LambdasInAwaits(const std::string& name, const std::string& text) {
    const std::string code = CodeOnly(text);
    std::string found;
    const std::string word = "co_await";
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + word.size())) {
        const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
        const size_t after = at + word.size();
        const bool wordEnd = after >= code.size() || !(std::isalnum(static_cast<unsigned char>(code[after])) || code[after] == '_');
        if (!wordStart || !wordEnd || !MakesALambda(code, after)) continue;
        const size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        const size_t lineEnd = text.find('\n', at);
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        found += name + ":" + std::to_string(line) + ": " + text.substr(lineStart, lineEnd - lineStart) + "\n";
    }
    return found;
}

TEST(AwaitExpressions, TheScanFindsLambdasAndOnlyThem) {
    struct Case {
        const char* code;
        bool flagged;
    } cases[] = {
        {"co_await WaitUntil([fired] { return *fired; }, token);", true},
        {"co_await WaitUntil(\n    [&] {\n        return done;\n    },\n    token);", true},
        {"co_await [&]() -> Task<void> { co_return; }();", true},
        {"co_await Run(a, [](int) { return 1; });", true},
        {"co_await WaitUntil(done, token);", false},
        {"co_await tasks[i];", false},
        {"co_await Delay(list[0].seconds, token); auto f = [x] {};", false},
        {"co_await Rotate(t, {0, 0, angle}, 0.5f).ToTask(token);", false},
        {"// co_await WaitUntil([fired] { return *fired; });", false},
        {"Log(\"co_await WaitUntil([x] {})\"); co_await NextFrame(token);", false},
        {"if (ok) co_return co_await next(info, token);", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(!LambdasInAwaits("case", c.code).empty(), c.flagged);
    }
}

TEST(AwaitExpressions, NoSourceMakesALambdaInsideOne) {
    const fs::path root = PELLMORA_SOURCE_DIR;
    std::string found;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string top = fs::relative(it->path(), root).begin()->string();
        // Build trees, the repository's own folder and the game's data hold no sources of ours.
        if (it->is_directory() && (top == "build" || top == "resources" || top.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        if (it->path().filename() == "AwaitExpressionsTest.cpp") continue;  // its own cases
        ++files;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        found += LambdasInAwaits(fs::relative(it->path(), root).string(), text.str());
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(found, "") << "lambdas made inside a co_await expression; keep each in a named local first";
}

}  // namespace
