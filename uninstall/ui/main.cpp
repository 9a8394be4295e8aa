#include "UninstallApp.h"

int main(int argc, char** argv) {
    return CUninstallApp().Run(argc, argv);
}
