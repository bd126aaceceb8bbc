// Memory running out while a package or an object is read is told as such,
// not as a damaged file. This program's operator new can be told to refuse
// the next request of at least a given size.
#include "fixtures/PackageBuilder.h"
#include "fixtures/PropertyBodyBuilder.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/NotEnoughMemory.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {
// 0: every request is served.
std::atomic<std::size_t> gRefuseFrom{0};
} // namespace

// The pointers come from malloc and go back to free; GCC cannot see that the
// pairs match across the replacement functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    const std::size_t limit = gRefuseFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) {
        gRefuseFrom.store(0, std::memory_order_relaxed); // one refusal
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop

namespace pellisca {
namespace {

// Refuses the next request of at least bytes while in scope.
struct RefuseLargeRequest {
    explicit RefuseLargeRequest(std::size_t bytes) { gRefuseFrom = bytes; }
    ~RefuseLargeRequest() { gRefuseFrom = 0; }
};

constexpr std::size_t kLarge = 64 * 1024;

TEST(OutOfMemory, WhileTheTablesAreReadItIsNotAPackageError) {
    test::PackageBuilder b(69);
    for (int i = 0; i < 3000; ++i) {
        b.Name("N" + std::to_string(i));
    }
    const auto bytes = b.Build();
    ASSERT_LT(bytes.size(), kLarge); // the name table's rows are what is refused
    TUTPackage p;
    try {
        RefuseLargeRequest refuse(kLarge);
        p.LoadFromMemory("Names.u", bytes);
        FAIL() << "opened";
    } catch (const PelliscaError& e) {
        FAIL() << "told as a package error: " << e.what();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "not enough memory to read Names.u");
        EXPECT_NE(dynamic_cast<const ENotEnoughMemory*>(&e), nullptr);
    }
    EXPECT_THROW(p.GetStream(), PelliscaError); // closed again
    // With the memory back the same bytes open.
    p.LoadFromMemory("Names.u", bytes);
    EXPECT_EQ(p.NameCount(), 3000);
}

TEST(OutOfMemory, WhileAnObjectIsReadItNamesTheObject) {
    test::PackageBuilder b(69);
    const std::int32_t engine = b.AddImport("Core", "Package", 0, "Engine");
    const std::int32_t palette = b.AddImport("Core", "Class", engine, "Palette");
    std::vector<std::uint8_t> body = test::PropertyBodyBuilder(b).Finish();
    test::AppendIndexBytes(body, 20000);
    body.resize(body.size() + 20000 * 4, 0x40);
    const std::int32_t ref = b.AddExport(palette, "Big", 0, body);
    TUTPackage p;
    p.LoadFromMemory("Colours.u", b.Build());
    TUTObject& object = p.GetExport(ref - 1)->GetObject();
    try {
        RefuseLargeRequest refuse(kLarge);
        object.ReadObject(true);
        FAIL() << "read";
    } catch (const PelliscaError& e) {
        FAIL() << "told as a package error: " << e.what();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "not enough memory to read Big in Colours.u");
    }
    object.ReleaseObject();
    EXPECT_FALSE(object.IsLoaded());
    object.ReadObject(true);
    EXPECT_TRUE(object.IsParsed());
    object.ReleaseObject();
}

} // namespace
} // namespace pellisca
