#pragma once

#include "models/TModelo.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace pellisca::cli {

// One readable block per model.
void PrintModels(std::ostream& out, const std::vector<std::unique_ptr<TModelo>>& models);

// Lists the catalog (JSON or plain). Prints what was read even when the load
// stopped with an error; then the error goes to err and the result is 1.
int ListCatalog(std::ostream& out, std::ostream& err, bool json, bool updateModelFiles);

} // namespace pellisca::cli
