// Pipe markup in news text: colour codes a sysop writes on purpose.
// "|00"-"|15" set the foreground and "|16"-"|23" the background for the
// rest of the line, "||" stands for one "|"; a "|" followed by anything
// else is text.
#ifndef ORVO_GENERATOR_PIPE_MARKUP_H_
#define ORVO_GENERATOR_PIPE_MARKUP_H_

#include <string>

#include "generator/bulletin_model.h"

// Takes the codes out of `line`, leaving the characters it shows; each
// colour change goes to `marks` at the character it comes before.
void TakePipeCodes(std::string* line, LineMarks* marks);

#endif  // ORVO_GENERATOR_PIPE_MARKUP_H_
