#include "CheckTest.h"

#include "Ampersands.h"
#include "EvaluationCheck.h"
#include "GroupMarks.h"
#include "HeaderCheck.h"
#include "QuestionCheck.h"
#include "TextBytes.h"
#include "UnmarkedUtf8.h"

CheckedTest CheckTest(const TestLocation& location, Findings& findings) {
    CheckedTest test;
    test.headerTable = location.TableName("h");
    test.evaluationTable = location.TableName("e");
    test.headerFile = location.FileName("h");
    test.questionFile = location.FileName("b");
    test.evaluationFile = location.FileName("e");
    CheckUnmarkedUtf8(location, test, findings);
    CheckHeader(location, test, findings);
    CheckQuestions(location, test, findings);
    CheckGroupMarks(test, findings);
    CheckQuestionSettings(location, test, findings);
    CheckEvaluation(location, test, findings);
    CheckTextBytes(test, findings);
    CheckAmpersands(test, findings);
    return test;
}
