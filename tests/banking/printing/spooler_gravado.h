#pragma once
// The print queue "Matricial" of the pre-printed print tests: records every spool (its lp
// arguments and, when it succeeds, the bytes sent) and answers with the exit code `saida`.
#include "platform/textprint/spooler.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbek::test {

class SpoolerGravado : public textprint::Spooler {
public:
    int saida = 0;
    int envios = 0;
    std::vector<std::string> enviados;
    std::vector<std::vector<std::string>> argumentos;
    std::vector<std::string> queues() override { return {"Matricial"}; }
    std::string defaultQueue() override { return "Matricial"; }
    textprint::SpoolOutcome run(const std::vector<std::string>& argv, std::string_view input) override {
        ++envios;
        argumentos.push_back(argv);
        if (!saida) enviados.emplace_back(input);
        return {true, saida, saida ? "falhou" : ""};
    }
};

} // namespace orbek::test
