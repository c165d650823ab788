/*
 * Collects findings in the order they are made and reports them. Error and Warning append entries.
 * AboutBands then marks the entry just added. Print and ExitCode read the whole list, with errors
 * ranked first.
 */
#include "Findings.h"

#include <algorithm>

#include "platform/text/CodePage.h"

void Findings::Error(const std::string& table, std::int64_t record, const std::string& field,
                     const std::string& message) {
    findings_.push_back({Finding::Severity::Error, table, record, field, message});
}

void Findings::Warning(const std::string& table, std::int64_t record, const std::string& field,
                       const std::string& message) {
    findings_.push_back({Finding::Severity::Warning, table, record, field, message});
}

// This must follow an Error or Warning call, because it changes whichever entry is last.
void Findings::AboutBands(int first, int last) {
    findings_.back().firstBand = first;
    findings_.back().lastBand = last;
}

bool Findings::HasErrors() const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const Finding& f) { return f.severity == Finding::Severity::Error; });
}

int Findings::ExitCode() const {
    // A single error gives 2 however many warnings there are.
    if (HasErrors()) return 2;
    return findings_.empty() ? 0 : 1;
}

void Findings::Print(std::ostream& out) const {
    for (const Finding::Severity severity : {Finding::Severity::Error, Finding::Severity::Warning})
        for (const Finding& finding : findings_)
            if (finding.severity == severity) out << FindingLine(finding) << '\n';
}

std::string FindingLine(const Finding& finding) {
    // Record 0 stands for the whole table and is printed as "-".
    const std::string record = finding.record > 0 ? std::to_string(finding.record) : "-";
    const char* prefix = finding.severity == Finding::Severity::Error ? "エラー: " : "警告: ";
    return finding.table + ":" + record + ": " + finding.field + ": " + prefix + finding.message;
}

std::string Utf8(const AnsiString& text) { return ShiftJisToUtf8(text.View()); }
