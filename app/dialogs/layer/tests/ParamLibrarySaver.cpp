// A program that saves into the parameter library of its program folder ($CUTRIX_HOME), as a second
// machine does into a shared library: each round opens the library afresh, as a new library dialog
// does, and saves one cut set named PREFIX-ROUND, then prints that name and the save's outcome (the
// number of ParamLibrary::Written) on a line of its own.
//
// usage: ParamLibrarySaver PREFIX ROUNDS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CadVectorLayer.h"
#include "LoaderHolder.h"
#include "ParamLibrary.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ParamLibrarySaver PREFIX ROUNDS\n");
        return 2;
    }
    const std::string prefix = argv[1];
    const int rounds = std::atoi(argv[2]);
    CCadVectorLayer layer;
    layer.BeginEdit();
    layer.editCommonParams.COM_Speed = 25.0;
    layer.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    for (int round = 1; round <= rounds; ++round) {
        CLoaderHolder store;
        ParamLibrary library(store, GetParamLibPath());
        library.Open();
        const std::string name = prefix + "-" + std::to_string(round);
        const ParamLibrary::Written written = library.Save(name, "", layer);
        std::printf("%s %d\n", name.c_str(), static_cast<int>(written));
        std::fflush(stdout);
    }
    return 0;
}
