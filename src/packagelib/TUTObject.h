#pragma once

#include <memory>

namespace pellisca {

class TUTPackage;

// The reader object of one export: the root of the reader classes. The
// package only needs to create, release and destroy them; the class-specific
// reading lives in the subclasses.
class TUTObject {
public:
    TUTObject(TUTPackage& package, int exportIndex);
    virtual ~TUTObject();
    TUTObject(const TUTObject&) = delete;
    TUTObject& operator=(const TUTObject&) = delete;

    TUTPackage& GetPackage() const { return *package_; }
    int GetExportIndex() const { return exportIndex_; }

    // True while the object's data block is in memory.
    virtual bool HoldsData() const { return false; }
    // Undoes one read of the data block.
    virtual void ReleaseObject() {}

private:
    TUTPackage* package_;
    int exportIndex_;
};

// Makes the reader object for an export from its class name (the class
// registry's choice; a plain TUTObject for classes without a reader).
std::unique_ptr<TUTObject> CreateReaderObject(TUTPackage& package, int exportIndex);

} // namespace pellisca
