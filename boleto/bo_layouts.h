#pragma once
// The printed boleto: four A4 layouts built on the banded report engine. Every layout has the same
// blocks (delivery receipt, payer's receipt, registration slip, compensation slip), each a grid of
// captioned boxes; the fill steps of TboTitulo (PreencherBoleto and its kin) set every box.
//
// Blocks are bands: the delivery receipt is the title band, the payer's receipt the detail (a
// report without rows prints it once), the registration slip the summary and the compensation
// slip the page footer, so it always sits at the foot of the page.
#include "platform/report/report.h"

#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbek {

enum class TBlocoBoleto { Entrega, Recibo, Registro, Ficha };

// The picture shown in the logo box of a bank's boletos (its short name in a frame), made once and
// shared by every layout; a null picture for a bank without logo.
QImage LogoBanco(std::string_view CodigoBanco);

// The published contacts of bank 104 printed at the foot of its payer's receipt.
const std::vector<QString>& ContatosCaixa();

class TBoletoLayout : public report::Report {
public:
    ~TBoletoLayout() override;

    // The value and the caption of a box of a block; null for a box the block does not have.
    report::Label* Valor(TBlocoBoleto Bloco, const QString& Caixa) const;
    report::Label* Legenda(TBlocoBoleto Bloco, const QString& Caixa) const;
    report::Memo* Instrucoes(TBlocoBoleto Bloco) const;
    report::Image* Logo(TBlocoBoleto Bloco) const;
    report::Barcode* CodigoBarras() const { return FCodigoBarras; }
    report::Band& Banda(TBlocoBoleto Bloco);

    // The instruction lines as the fill laid them into every block.
    std::vector<std::string> LinhasInstrucao;

protected:
    enum class Tipo { Padrao, B104, B021, SemRegistro };
    explicit TBoletoLayout(Tipo ATipo);

private:
    friend class TboTitulo;
    void montaEntrega();
    void montaBloco(TBlocoBoleto Bloco);
    report::Label& caixa(TBlocoBoleto Bloco, const QString& Nome, const QString& Legenda, double x, double y,
                         double w, double h);
    report::Label& texto(TBlocoBoleto Bloco, const QString& Nome, double x, double y, double w, double h,
                         double pontos, bool negrito = false);

    Tipo FTipo;
    std::map<std::pair<int, QString>, report::Label*> FValores;
    std::map<std::pair<int, QString>, report::Label*> FLegendas;
    std::map<int, report::Memo*> FInstrucoes;
    std::map<int, report::Image*> FLogos;
    report::Barcode* FCodigoBarras = nullptr;
};

// Every bank not served by one of the others.
class TBoleto : public TBoletoLayout {
public:
    TBoleto() : TBoletoLayout(Tipo::Padrao) {}
};

// Bank 104.
class TBoleto104 : public TBoletoLayout {
public:
    TBoleto104() : TBoletoLayout(Tipo::B104) {}
};

// Bank 021.
class TBoleto021 : public TBoletoLayout {
public:
    TBoleto021() : TBoletoLayout(Tipo::B021) {}
};

// Bank 399 without registration.
class TBoletoSemRegistro : public TBoletoLayout {
public:
    TBoletoSemRegistro() : TBoletoLayout(Tipo::SemRegistro) {}
};

// The layout of the title's bank (TBoletoSemRegistro for 399 without registration, TBoleto104,
// TBoleto021, else TBoleto), filled from the title.
class TboTitulo;
std::unique_ptr<TBoletoLayout> LayoutPreenchido(TboTitulo& Titulo);

} // namespace orbek
