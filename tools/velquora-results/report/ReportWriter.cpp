/*
 * Sends each new sitting to the tally and keeps the counted sittings' questions for answers.csv.
 * Write then produces the three report files from the tally's figures, so every Add must come
 * before Write.
 */
#include "ReportWriter.h"

#include <span>

#include "AnswersCsv.h"
#include "ReportPage.h"
#include "StatisticsJson.h"

ReportWriter::ReportWriter(const ReportTest& test) : test_(test), tally_(test) {}

void ReportWriter::Add(const NamedSitting& sitting) {
    // A key already seen is dropped before the tally sees it, so a duplicate is neither counted
    // nor warned about.
    if (!seen_.insert(std::hash<std::string>()(sitting.key)).second) return;
    // Only counted sittings are kept, which keeps firstQuestion_ index-aligned with the tally's
    // CountedNames.
    if (tally_.Add(sitting.name, sitting.sitting) != SittingTally::Outcome::Counted) return;
    firstQuestion_.push_back(questions_.size());
    questions_.insert(questions_.end(), sitting.sitting.questions.begin(), sitting.sitting.questions.end());
}

void ReportWriter::WriteAnswers(PreviewFolder& folder) const {
    // A record's answers run to tens of megabytes, so they go out a piece
    // at a time from the compact list.
    constexpr std::size_t kPiece = 1 << 20;
    PreviewFolder::File file = folder.Create("answers.csv");
    std::string piece = AnswersHeader(test_);
    const std::vector<std::string>& names = tally_.CountedNames();
    for (std::size_t s = 0; s < firstQuestion_.size(); ++s) {
        const std::size_t first = firstQuestion_[s];
        // Sitting s runs from its own start to the next sitting's start, or to the end of the list
        // for the last sitting.
        const std::size_t end = s + 1 < firstQuestion_.size() ? firstQuestion_[s + 1] : questions_.size();
        piece += AnswerRows(test_, names[s], std::span<const QuestionOutcome>(questions_.data() + first, end - first));
        if (piece.size() >= kPiece) {
            file.Append(piece);
            piece.clear();
        }
    }
    file.Append(piece);
    file.Finish();
}

ReportFigures ReportWriter::Write(PreviewFolder& folder) const {
    ReportFigures figures = tally_.Finish();
    // Reader warnings go ahead of the tally's own, so unreadable rows are listed first.
    figures.warnings.insert(figures.warnings.begin(), unreadable_.begin(), unreadable_.end());
    folder.Write("statistics.json", StatisticsJson(figures));
    WriteAnswers(folder);
    folder.Write("index.html", ReportPage(test_, figures));
    return figures;
}
