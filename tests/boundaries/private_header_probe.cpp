// Compiled as nextterm would be, this must fail: it includes an engine's private header, which
// only the engine's own library and its tests can reach.
#include PRIVATE_HEADER
