#include "platform/Error.h"
#include "platform/ProgramFolder.h"
#include "platform/TemporaryFiles.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <windows.h>

namespace pellisca {

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* Models = L"CustomModels";

// Whether a file can be made in folder (an unpacked copy is; Program Files is not).
bool IsWritable(const fs::path& folder) {
    const fs::path probe = folder / TemporaryFileName("pellisca-home");
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

fs::path AppDataFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0' || !fs::path(appData).is_absolute()) {
        throw PelliscaError("Cannot find a home folder: APPDATA names no folder; give one with "
                            "--home or PELLISCA_HOME");
    }
    return fs::path(appData) / L"Pellisca";
}

// What a home folder starts with: the sample model, its mesh package, the
// sample project and the manual; never the programs, their libraries or
// plugins.
bool IsHomeData(const fs::directory_entry& entry) {
    std::error_code ec;
    const std::wstring name = entry.path().filename().wstring();
    if (entry.is_directory(ec)) {
        return name != L"platforms" && name != L"styles" && name != L"imageformats" &&
               name != L"licenses";
    }
    const std::wstring ext = entry.path().extension().wstring();
    return _wcsicmp(ext.c_str(), L".exe") != 0 && _wcsicmp(ext.c_str(), L".dll") != 0;
}

// Copies the home data of the program's folder into home, keeping every file
// home already has; CustomModels last, so that a start killed in the
// middle is done again by the next.
void FillFrom(const fs::path& program, const fs::path& home) {
    std::error_code ec;
    fs::create_directories(home, ec);
    if (ec) {
        throw PelliscaError("Cannot prepare the home folder " + home.string() + ": " +
                            ec.message());
    }
    const auto options = fs::copy_options::recursive | fs::copy_options::skip_existing;
    for (const fs::directory_entry& entry : fs::directory_iterator(program, ec)) {
        if (IsHomeData(entry) && entry.path().filename() != Models) {
            fs::copy(entry.path(), home / entry.path().filename(), options, ec);
        }
    }
    const fs::path stage = home / (std::wstring(L".") + Models + L".fill");
    fs::remove_all(stage, ec);
    fs::copy(program / Models, stage, options, ec);
    fs::rename(stage, home / Models, ec);
    if (ec && !fs::is_directory(home / Models)) {
        throw PelliscaError("Cannot prepare the home folder " + home.string() + ": " +
                            ec.message());
    }
}

} // namespace

fs::path ProgramFolder(const char*) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code ec;
            return fs::current_path(ec);
        }
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

fs::path DefaultHomeFolder(const fs::path& programFolder) {
    if (IsWritable(programFolder)) {
        return programFolder;
    }
    const fs::path home = AppDataFolder();
    std::error_code ec;
    if (!fs::is_directory(home / Models, ec)) {
        FillFrom(programFolder, home);
    }
    return home;
}

} // namespace pellisca
