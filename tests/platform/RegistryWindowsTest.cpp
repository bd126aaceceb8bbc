// The registry as the Windows programs use it: the game folder read from the
// game's open command, and the file types registered for the current user.

#include "platform/FileTypes.h"
#include "platform/GameFolderRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace pellisca {
namespace {

// The key's default value, or nullopt.
std::optional<std::wstring> DefaultValue(HKEY root, const std::wstring& key) {
    // The value is read in two calls: the first, without a buffer, only gives the size in bytes,
    // and the second fills the buffer. The null value name means the key's default value, and a
    // value that is not a string counts as none.
    DWORD bytes = 0;
    if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size is in bytes, so it is divided to count characters; the extra element stays zero.
    std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (::RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Built from the pointer, so the string ends at the first zero and does not include the
    // terminator.
    return std::wstring(value.data());
}

// The user's classes keys named, removed before and after the test.
class UserClasses {
public:
    // Clearing first removes what an aborted run left behind. The destructor clears again, also
    // when an ASSERT leaves the test early.
    explicit UserClasses(std::vector<std::wstring> keys) : keys_(std::move(keys)) { Remove(); }
    ~UserClasses() { Remove(); }
    // A copy would delete the same keys a second time, at the end of its own life.
    UserClasses(const UserClasses&) = delete;
    UserClasses& operator=(const UserClasses&) = delete;

private:
    void Remove() {
        for (const std::wstring& key : keys_) {
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + key).c_str());
        }
    }
    std::vector<std::wstring> keys_;
};

TEST(Registry, GameFolderComesFromTheOpenCommandThenTheDefault) {
    UserClasses classes({L"unreal"});
    // The user's own key is already gone, so only a registration for the whole machine can still
    // answer.
    if (DefaultValue(HKEY_LOCAL_MACHINE, L"Software\\Classes\\unreal\\Shell\\open\\command")) {
        GTEST_SKIP() << "the machine has the game registered: its command would be read";
    }
    // With no command in the registry, the search must fall through to the default folder and say
    // so in Source.
    EXPECT_EQ(ReadRegistryUnrealCommand(), std::nullopt);
    EXPECT_EQ(FindWindowsGameFolder().Source, GameFolderSource::Default);

    const std::wstring command = L"\"D:\\Games\\Ünreal Tournament\\System\\UnrealTournament.exe\" "
                                 L"\"%1\"";
    // REG_SZ data is measured in bytes and includes the terminating zero, hence the size plus one
    // times the character size.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER,
                                L"Software\\Classes\\unreal\\Shell\\open\\command", nullptr, REG_SZ,
                                command.c_str(),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    const GameFolder found = FindWindowsGameFolder();
    EXPECT_EQ(found.Source, GameFolderSource::Registry);
    // The folder is two levels above the quoted program: "System\UnrealTournament.exe" is dropped,
    // and so is the argument. The Ü shows that the path stays wide on the way.
    EXPECT_EQ(found.Folder.wstring(), L"D:\\Games\\Ünreal Tournament");
}

TEST(Registry, FileTypesAreRegisteredForTheCurrentUserOnly) {
    UserClasses classes({L".plk", L".plke", L".plkez", L"Pellisca.Project", L"Pellisca.Model",
                         L"Pellisca.PackedModel"});
    // The space makes the quotes in the command necessary, and the Ω needs wide strings.
    const std::wstring program = L"C:\\Programs\\Pellisca Ω\\pellisca.exe";
    const std::string said = RegisterFileTypes(program);
    EXPECT_NE(said.find(".plk, .plke and .plkez"), std::string::npos) << said;

    struct Case {
        const wchar_t* Extension;
        const wchar_t* Class;
    };
    // Two steps lead from a file to the program: the key ".plk" names the class Pellisca.Project,
    // and the open command below that class starts the program with the file as "%1".
    for (const Case& c : {Case{L".plk", L"Pellisca.Project"}, Case{L".plke", L"Pellisca.Model"},
                          Case{L".plkez", L"Pellisca.PackedModel"}}) {
        EXPECT_EQ(
            DefaultValue(HKEY_CURRENT_USER, std::wstring(L"Software\\Classes\\") + c.Extension),
            c.Class);
        EXPECT_EQ(DefaultValue(HKEY_CURRENT_USER, std::wstring(L"Software\\Classes\\") + c.Class +
                                                      L"\\shell\\open\\command"),
                  L"\"" + program + L"\" \"%1\"");
        EXPECT_EQ(
            DefaultValue(HKEY_LOCAL_MACHINE, std::wstring(L"Software\\Classes\\") + c.Extension),
            std::nullopt)
            << "nothing for the whole machine";
    }
}

} // namespace
} // namespace pellisca
