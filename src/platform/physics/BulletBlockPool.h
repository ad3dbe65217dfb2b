// Where Bullet gets its memory: blocks of each size class are kept when Bullet frees them and
// handed out again, so a world that keeps meeting new contacts (each new pair of compound shapes
// sizes its own arrays) stops asking the heap once it has seen its busiest moment.
#pragma once

namespace gb {

/// Routes Bullet's allocations through the pool, once per process. Call before the first Bullet
/// object is made (the physics world does); a block Bullet took before then could not be freed.
void InstallBulletBlockPool();

}  // namespace gb
