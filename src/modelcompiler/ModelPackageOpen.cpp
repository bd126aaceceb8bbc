/*
 * Reads a package file into memory, tells the ways it can fail apart and hands the caller a loaded
 * TUTPackage to own. The checks go from simple to costly: whether the file exists, whether it is
 * empty, whether it stops inside the signature, and only then the load, from the bytes already
 * read. Fail words the errors about the file's content, including the two kinds caught from the
 * loader.
 */
#include "modelcompiler/ModelPackageOpen.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace pellisca {

namespace {

// Fewer bytes than the signature, all of them its first ones: a package cut
// short rather than another kind of file.
bool CutInsideSignature(const std::vector<std::uint8_t>& bytes) {
    // Four bytes or more hold a whole signature, right or wrong, and are left to the loader.
    if (bytes.size() >= 4) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Compared lowest byte first: byte 0 with bits 0 to 7, byte 1 with bits 8 to 15.
        if (bytes[i] != ((kPackageSignature >> (8 * i)) & 0xFFu)) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void Fail(const char* text, const std::filesystem::path& file,
                       const std::string& cause) {
    throw PelliscaError(std::string(text) + "\n" + file.string() + ": " + cause);
}

} // namespace

std::unique_ptr<TUTPackage> OpenModelPackage(const std::filesystem::path& file,
                                             const std::filesystem::path& definition,
                                             const TUTPackage* like) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        throw PelliscaError(file.filename().string() + " not found" +
                            (definition.empty()
                                 ? std::string()
                                 : " (named by " + definition.filename().string() + ")"));
    }
    // Read here, so that a file that cannot be read is not taken for a
    // damaged package.
    std::vector<std::uint8_t> bytes =
        ReadFileBytes(file, std::numeric_limits<std::uintmax_t>::max());
    // Must come before CutInsideSignature, which is true for no bytes at all and would report an
    // end after 0 bytes.
    if (bytes.empty()) {
        Fail(kDamagedPackageText, file, "the file is empty");
    }
    if (CutInsideSignature(bytes)) {
        Fail(kDamagedPackageText, file,
             "the file ends after " + std::to_string(bytes.size()) +
                 (bytes.size() == 1 ? " byte" : " bytes") + ", inside the package signature");
    }
    auto package = std::make_unique<TUTPackage>();
    TUTGameVariant variant = TUTGameVariant::Unknown;
    // Copied before the load, so that the hooks are in place while it runs.
    if (like != nullptr) {
        package->FollowImports = like->FollowImports;
        package->OnProgress = like->OnProgress;
        package->OnQuoteString = like->OnQuoteString;
        package->OnLocateFile = like->OnLocateFile;
        variant = like->GetGameVariant();
    }
    try {
        package->LoadFromMemory(file, std::move(bytes), variant);
    } catch (const EInvalidUTPackage& e) {
        Fail(kNotUnrealPackageText, file, e.what());
    } catch (const EProcessingUTPackage& e) {
        Fail(kDamagedPackageText, file, e.Cause());
    }
    return package;
}

} // namespace pellisca
