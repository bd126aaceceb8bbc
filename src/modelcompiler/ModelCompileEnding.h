#pragma once

#include "platform/Prompt.h"

#include <functional>
#include <string>

namespace pellisca {

inline constexpr const char* EndOfCompilationText =
    "End of compilation, press the \"Finish\" button to leave.";

// The end of both compiles: the status text, the message "Model compilation
// finished!" (titled "Compilation") and the catalog read again through
// reloadCatalog. The package compile reloads first, under the status text
// "Reloading models...". status and reloadCatalog may be empty.
void FinishModelCompile(Prompt& prompt, const std::function<void(const std::string&)>& status,
                        const std::function<void()>& reloadCatalog, bool packageCompile);

} // namespace pellisca
