#include "Sitting.h"

#include <algorithm>

#include "testdata/CommaList.h"
#include "testdata/Evaluation.h"
#include "testdata/TestLimits.h"

void SetOutcome(Sitting& sitting, SittingEnd end, const TestHeader& header, const BandTexts& comments,
                const std::int32_t hits[3], const std::int32_t possible[3]) {
    sitting.end = end;
    sitting.categories.clear();
    AnsiString names = header.CategoryList;
    const std::int32_t inUse = std::min(header.CategoryCount, kMaxCategories);
    for (std::int32_t c = 0; c < inUse; ++c) {
        CategoryOutcome category;
        category.name = TakeCommaItem(names);
        category.hits = hits[c];
        category.possible = possible[c];
        if (end == SittingEnd::Completed && possible[c] != 0) category.percentage = Percentage(hits[c], possible[c]);
        sitting.categories.push_back(category);
    }
    sitting.band = -1;
    sitting.comment = AnsiString();
    if (end != SittingEnd::Completed) return;
    const BandBounds bounds = MakeBandBounds(header.EvaCount, header.EvaList);
    sitting.band = CommentBand(header.CategoryCount, hits, possible, bounds, header.EvaCount);
    if (sitting.band >= 0) sitting.comment = comments[static_cast<std::size_t>(sitting.band)];
}
