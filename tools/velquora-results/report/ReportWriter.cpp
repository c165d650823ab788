#include "ReportWriter.h"

#include "AnswersCsv.h"
#include "ReportPage.h"
#include "StatisticsJson.h"

ReportWriter::ReportWriter(const ReportTest& test) : test_(test), tally_(test), answers_(AnswersHeader(test)) {}

void ReportWriter::Add(const NamedSitting& sitting) {
    if (!seen_.insert(sitting.key).second) return;
    if (tally_.Add(sitting.name, sitting.sitting) == SittingTally::Outcome::Counted)
        answers_ += AnswerRows(test_, sitting.name, sitting.sitting);
}

ReportFigures ReportWriter::Write(PreviewFolder& folder) const {
    ReportFigures figures = tally_.Finish();
    figures.warnings.insert(figures.warnings.begin(), unreadable_.begin(), unreadable_.end());
    folder.Write("statistics.json", StatisticsJson(figures));
    folder.Write("answers.csv", answers_);
    folder.Write("index.html", ReportPage(test_, figures));
    return figures;
}
