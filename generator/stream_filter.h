// Files made from the colour file's bytes rather than written as they come:
// the web page and the picture read the colour file as a terminal would.
// Such a file's stream hands its bytes to a filter, which gives the file's
// contents once the run is complete.
#ifndef ORVO_GENERATOR_STREAM_FILTER_H_
#define ORVO_GENERATOR_STREAM_FILTER_H_

#include <string>
#include <string_view>

class StreamFilter {
 public:
  virtual ~StreamFilter() = default;
  // The colour file's next bytes (the masthead's included).
  virtual void Feed(std::string_view bytes) = 0;
  // The whole file; false with `error` set when it cannot be made.
  virtual bool Finish(std::string* contents, std::string* error) = 0;
};

#endif  // ORVO_GENERATOR_STREAM_FILTER_H_
