// How often this thread has run a design through the model (RunDesign):
// the table and the grid are the costly part of a run, and a run, its
// diagnosis and a picture each want them once.
#ifndef KELVARON_MODEL_DESIGN_COUNT_H_
#define KELVARON_MODEL_DESIGN_COUNT_H_

#include <cstddef>

namespace kelvaron {
std::size_t nDesignRunsOnThisThread();
}  // namespace kelvaron

#endif  // KELVARON_MODEL_DESIGN_COUNT_H_
