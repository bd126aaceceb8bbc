#pragma once

// The image work of one texture in a compile: its processed copy fitted to
// its section, the mip chain on its palette and its one-pixel colour. Safe
// to run on any thread: what it would say through the prompt is kept and
// said later, on the thread that owns the window.

#include "imaging/MipMaps.h"
#include "platform/Prompt.h"
#include "project/Project.h"
#include "writers/UtxProperties.h"

#include <exception>
#include <string>
#include <vector>

namespace pellisca {

struct TPromptMessage {
    std::string Caption;
    std::string Text;
    MessageKind Kind = MessageKind::Error;
};

struct TPreparedTexture {
    TMipMaps Mips;
    TUtxColor MipZero{};
    std::vector<TPromptMessage> Messages; // said while fitting the image
    std::exception_ptr Error;             // the image work's failure, after the messages
};

// The texture node's image work, reading only the node, its section and the
// project's options. A texture without processed copy or palette gives an
// empty result: the walk refuses it.
TPreparedTexture PrepareCompiledTexture(const Project& project, const ProjectNode& node);

// The messages through the prompt, in order, then the failure, if any, thrown.
void ReplayPreparation(const TPreparedTexture& prepared, Prompt& prompt);

} // namespace pellisca
