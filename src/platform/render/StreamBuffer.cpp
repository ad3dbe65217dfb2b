/*
 * Grows a buffer's store by doubling: a first request for 100,000 bytes makes 131,072, and smaller
 * ones then change nothing.
 */
#include "platform/render/StreamBuffer.h"

#include <epoxy/gl.h>

namespace gb {

void StreamBuffer::Reserve(unsigned target, size_t bytes) {
  if (bytes <= bytes_) return;
  size_t size = 64 * 1024;
  while (size < bytes) size *= 2;
  bytes_ = size;
  glBufferData(target, static_cast<GLsizeiptr>(bytes_), nullptr, GL_STREAM_DRAW);
}

}  // namespace gb
