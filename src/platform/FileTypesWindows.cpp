/*
 * Ties three file extensions to a program in the current user's registry and tells the shell about
 * it. RegisterFileTypes walks the Types table and writes four default values per entry through
 * SetDefault, where the class name links the extension to its description, icon and open command.
 * A refused write throws, which leaves the earlier values in place and skips the notification.
 */
#include "platform/Error.h"
#include "platform/FileTypes.h"

#include <shlobj.h>
#include <windows.h>

namespace pellisca {

namespace {

struct FileType {
    const wchar_t* Extension;
    const wchar_t* Class;
    const wchar_t* Description;
};

constexpr FileType Types[] = {
    {L".plk", L"Pellisca.Project", L"Pellisca project"},
    {L".plke", L"Pellisca.Model", L"Pellisca model definition"},
    {L".plkez", L"Pellisca.PackedModel", L"Pellisca packed model definition"},
};

// The default value of HKEY_CURRENT_USER\Software\Classes\<key>.
void SetDefault(const std::wstring& key, const std::wstring& value) {
    const std::wstring path = L"Software\\Classes\\" + key;
    // The size is in bytes and includes the closing null, as REG_SZ data needs: "Pellisca.Model"
    // has 14 characters and takes 30 bytes. A missing key is created by the call.
    const LSTATUS status =
        ::RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), nullptr, REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        throw PelliscaError("Cannot register the file types: the registry refused " +
                            std::filesystem::path(path).string() + " (Windows error " +
                            std::to_string(status) + ")");
    }
}

} // namespace

std::string RegisterFileTypes(const std::filesystem::path& program) {
    // The quotes keep a program path with blanks in one piece on the command line.
    const std::wstring quoted = L"\"" + program.wstring() + L"\"";
    for (const FileType& type : Types) {
        SetDefault(type.Extension, type.Class);
        SetDefault(type.Class, type.Description);
        SetDefault(std::wstring(type.Class) + L"\\DefaultIcon", quoted + L",0");
        SetDefault(std::wstring(type.Class) + L"\\shell\\open\\command", quoted + L" \"%1\"");
    }
    // shell32 is loaded here only: under Wine it costs a few hundredths of a
    // second at the start of every program that links it.
    if (const HMODULE shell = ::LoadLibraryW(L"shell32.dll")) {
        using Notify = decltype(&::SHChangeNotify);
        if (const auto notify = reinterpret_cast<Notify>(
                reinterpret_cast<void (*)()>(::GetProcAddress(shell, "SHChangeNotify")))) {
            // Makes the shell reread its associations; if shell32 or the function cannot be had,
            // the registration still counts as done.
            notify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
        }
    }
    const std::u8string name = program.u8string();
    return ".plk, .plke and .plkez now open with " + std::string(name.begin(), name.end()) +
           " for this user.";
}

} // namespace pellisca
