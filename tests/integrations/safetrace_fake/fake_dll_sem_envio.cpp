// A library in the program's folder that lacks envioXML: the export must report the missing
// function as a communication failure.
extern "C" __attribute__((visibility("default"))) int outraFuncao() { return 0; }
