// The store of a GL buffer whose contents are written anew every frame (UI lists, effect
// quads): made once with room to spare, at the next power of two from 64 KiB, and from then on
// only overwritten with glBufferSubData. A store of a new size every frame costs the driver an
// allocation each time; a store grown in steps costs one per step, and the steps stop once the
// busiest screen has been drawn. Never shrunk.
#pragma once

#include <cstddef>

namespace gb {

class StreamBuffer {
 public:
  /// Makes the store of the buffer bound to `target` (GL_ARRAY_BUFFER, ...) hold at least
  /// `bytes`; its old contents are gone when it had to grow.
  void Reserve(unsigned target, size_t bytes);
  /// The store's size in bytes; 0 before the first Reserve.
  size_t capacity() const { return bytes_; }

 private:
  size_t bytes_ = 0;
};

}  // namespace gb
