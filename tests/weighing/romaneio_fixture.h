#pragma once
// Fixture of the slip tests: a data source held in memory, a printer with a job of 66 x 90, and
// reading a printed line back as text.
#include "platform/textprint/text_printer.h"
#include "weighing/romaneio_dados.h"
#include "weighing/romaneio_texto.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orbek::test::romaneio {

class FonteMemoria : public FonteRomaneio {
public:
    std::string empresa = "Frigorífico Demo";
    CabecalhoRomaneio cab;
    std::vector<PesagemRomaneio> linhas;
    std::vector<EspecieRomaneio> listaEspecies{{1, "Boi"}};
    TotalizacaoRomaneio total;
    std::vector<LinhaTotalRomaneio> listaClasses, listaTipificacoes, listaQualidades;
    std::vector<LinhaLayoutD> linhasD;
    std::vector<LinhaClassePreco> precos;
    int falhaNaLinha = 0;  // raises while reading this row (from 1); 0 never

    std::string nomeEmpresa() override { return empresa; }
    CabecalhoRomaneio cabecalho() override { return cab; }
    void pesagens(const std::function<void(const PesagemRomaneio&)>& Linha) override {
        int n = 0;
        for (const PesagemRomaneio& p : linhas) {
            if (++n == falhaNaLinha)
                throw std::runtime_error("falha de leitura");
            Linha(p);
        }
    }
    std::vector<EspecieRomaneio> especies() override { return listaEspecies; }
    TotalizacaoRomaneio totalizacao(double) override { return total; }
    std::vector<LinhaTotalRomaneio> classes(double) override { return listaClasses; }
    std::vector<LinhaTotalRomaneio> tipificacoes(double) override { return listaTipificacoes; }
    std::vector<LinhaTotalRomaneio> qualidades(double) override { return listaQualidades; }
    std::vector<LinhaLayoutD> layoutD() override { return linhasD; }
    int contaEspecies() override { return linhas.empty() ? 0 : 1; }
    std::vector<LinhaClassePreco> classesPreco(double) override { return precos; }

    // n oxen weighed in two halves (keys 1..n, carcasses 2k-1 and 2k, 120 + 125 kg).
    void bois(int n) {
        for (int k = 1; k <= n; ++k) {
            PesagemRomaneio p;
            p.item = k;
            p.id = k;
            p.especie = "Boi";
            p.carcaca1 = 2 * k - 1;
            p.carcaca2 = 2 * k;
            p.peso1 = 120;
            p.peso2 = 125;
            p.total = 245;
            p.pesoArroba = 16.33;
            p.sigla = "C";
            linhas.push_back(p);
        }
    }
};

// A printer with an open job of 66 lines by 90 columns.
inline textprint::TextPrinter impressoraAberta() {
    textprint::TextPrinter p;
    PreparaImpressoraRomaneio(p, 90);
    p.Abrir();
    return p;
}

inline std::string linhaImpressa(const textprint::TextPrinter& P, int Pagina, int Linha) {
    return textprint::toUtf8(P.document().plainLine(Pagina, Linha));
}

// The text from a column (from 1) of a printed line, n characters.
inline std::string trechoImpresso(const textprint::TextPrinter& P, int Pagina, int Linha, int Coluna, int n) {
    return TrechoTexto(linhaImpressa(P, Pagina, Linha), Coluna, n);
}

} // namespace orbek::test::romaneio
