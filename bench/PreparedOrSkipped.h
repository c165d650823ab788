#pragma once

#include <exception>

#include <benchmark/benchmark.h>

#include "BenchTables.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

// The table prepare() gives, or nullptr with the benchmark marked skipped
// and the reason when it cannot be made.
template <class Prepare>
const QuestionTableFile* PreparedOrSkipped(benchmark::State& state, Prepare prepare) {
    try {
        return &prepare();
    } catch (const Exception& error) {
        state.SkipWithError(ShiftJisToUtf8(error.Message().View()).c_str());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    return nullptr;
}
