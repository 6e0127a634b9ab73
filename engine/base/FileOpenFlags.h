#pragma once

#include <fcntl.h>

namespace gc {

// Flags of open() that only some systems have. Where one is missing the file is still written, only
// less carefully (a child process may inherit the descriptor); Windows needs O_BINARY, or every \n byte
// written becomes \r\n.
#if defined(O_CLOEXEC)
inline constexpr int kOpenCloseOnExec = O_CLOEXEC;
#else
inline constexpr int kOpenCloseOnExec = 0;
#endif
#if defined(O_BINARY)
inline constexpr int kOpenBinary = O_BINARY;
#else
inline constexpr int kOpenBinary = 0;
#endif

} // namespace gc
