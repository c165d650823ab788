#pragma once

#include <cstdint>
#include <vector>

#include "RandomSource.h"
#include "TBody.h"

// Mixes the first `total` records of bodies: 10 x total exchanges of the
// records at two drawn positions, the first drawn before the second.
// Records from position total on keep their order. total must not exceed
// bodies.size(); 0 or less exchanges nothing. With tablePositions, it
// also gives for each position of bodies the position in table order of
// the record that came to lie there.
void ShuffleBodies(std::vector<TBody>& bodies, std::int32_t total, RandomSource& random,
                   std::vector<std::int32_t>* tablePositions = nullptr);
