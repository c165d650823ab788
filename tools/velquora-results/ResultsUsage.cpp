/*
 * Defines the usage and option texts as UTF-8 literals. main prints both for --help, and only
 * kResultsUsage after a usage error.
 */
#include "ResultsUsage.h"

const char* const kResultsUsage =
    "使い方: velquora-results init URI\n"
    "        velquora-results send\n"
    "        velquora-results export 記録元 --csv 書き出し先 [--test テストコード]\n"
    "        velquora-results --help | --version\n";

// The closing lines state the exit codes. Send's 1 matches RunSend's return when entries still
// wait, and 2 matches main's return after any caught error.
const char* const kResultsOptions =
    "\n"
    "  init URI                データベースに記録の表を作る (作ってあれば何も変えない)\n"
    "  send                    この利用者の送信待ちの記録を、それぞれの記録先に送る\n"
    "  export 記録元           記録元 (postgresql:// の URI か記録ファイル) の受験を記録ファイルの形で書き出す\n"
    "  --csv 書き出し先        export で書き出すファイル\n"
    "  --test テストコード     export でこのテストの受験だけを書き出す\n"
    "  -h, --help              この説明を出す\n"
    "  --version               版を出す\n"
    "\n"
    "send の終了コードは、送信待ちがなくなれば 0、まだ残っていれば 1、使い方や設定の誤りなら 2 です。\n"
    "ほかの終了コードは、うまくいけば 0、エラーなら 2 です。\n";
