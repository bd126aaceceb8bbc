// pellisca-large-package OUT.u: writes the large package of the package
// benchmarks, for compare_package_json.sh.
#include "LargePackage.h"
#include "platform/AtomicFile.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pellisca-large-package OUT.u\n";
        return 2;
    }
    try {
        pellisca::WriteFileAtomic(argv[1], pellisca::bench::LargePackage());
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
