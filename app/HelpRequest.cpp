#include "HelpRequest.h"

#include <iostream>

#include "platform/text/CommandLine.h"

namespace {
const char* const kUsage =
    "使い方: velquora テストコード [--dir フォルダ] [--record 記録先] [--own-order] [--extra-time 割合]\n"
    "        velquora --help | --version\n"
    "\n"
    "テストコードのテストを窓に出します。ディスプレイが要ります。\n"
    "\n"
    "  --dir フォルダ          テストの表を読むフォルダ (省くと velquora のあるフォルダ)\n"
    "  --record 記録先         テストの結果を記録する (記録ファイルか postgresql:// の URI)\n"
    "  --own-order             問題の順に、このコンピューターの名前とプロセス番号を混ぜる\n"
    "  --extra-time 割合       どの問題の制限時間も、その割合 (0 から 400 の %) だけ延ばす\n"
    "  --help                  この説明を出す\n"
    "  --version               版を出す\n";
}  // namespace

bool AnswerHelpRequest() {
    if (!(ParamStr(1) == "--help")) return false;
    std::cout << kUsage;
    return true;
}
