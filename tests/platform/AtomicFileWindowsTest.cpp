// A file that another program holds open on Windows: the replace is refused
// with a message saying so, the file keeps its bytes and no temporary file
// is left beside it.

#include "fixtures/TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pellisca::test {
namespace {

struct Holder {
    const char* Name;
    DWORD Share; // what the other program lets others do with the file
};

class HeldOpen : public ::testing::TestWithParam<Holder> {};

TEST_P(HeldOpen, TheWriteIsRefusedAndTheFileKeepsItsBytes) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("Skins.int", std::string_view("old"));
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, GetParam().Share, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string message;
    try {
        WriteFileAtomic(file, std::string_view("new"));
    } catch (const PelliscaError& e) {
        message = e.what();
    }
    ::CloseHandle(held);
    EXPECT_NE(message.find("Cannot write "), std::string::npos) << message;
    EXPECT_NE(message.find("Skins.int: another program holds the file open; close it there and "
                           "try again"),
              std::string::npos)
        << message;
    EXPECT_EQ(ReadText(file), "old");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Skins.int"}) << "no temporary file left beside it";
}

INSTANTIATE_TEST_SUITE_P(Sharing, HeldOpen,
                         ::testing::Values(Holder{"SharesNothing", 0},
                                           Holder{"SharesReadingAndWriting",
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE}),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace pellisca::test
