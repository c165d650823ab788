#include "CheckTest.h"

#include "EvaluationCheck.h"
#include "HeaderCheck.h"
#include "QuestionCheck.h"
#include "TextBytes.h"

CheckedTest CheckTest(const TestLocation& location, Findings& findings) {
    CheckedTest test;
    test.headerTable = location.TableName("h");
    test.evaluationTable = location.TableName("e");
    test.headerFile = location.FileName("h");
    test.questionFile = location.FileName("b");
    test.evaluationFile = location.FileName("e");
    CheckHeader(location, test, findings);
    CheckQuestions(location, test, findings);
    CheckQuestionSettings(location, test, findings);
    CheckEvaluation(location, test, findings);
    CheckTextBytes(test, findings);
    return test;
}
