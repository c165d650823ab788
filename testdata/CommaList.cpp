#include "CommaList.h"

AnsiString TakeCommaItem(AnsiString& list) {
    const int comma = list.Pos(",", CodePage::ShiftJis);
    const AnsiString item = list.SubString(1, comma - 1);
    list.Delete(1, comma);
    return item;
}
