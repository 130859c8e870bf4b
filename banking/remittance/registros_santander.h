#pragma once
// The records of Santander's CNAB 240 supplier-payment file (bank "033", file layout "060",
// density "00000"): file and lot headers carrying the 20-digit agreement code
// (CODIGO_CONVENIO_SANTANDER), the lot layout version and payment form of each modality; segments
// A and B for credits, I for identified credit orders ("35"), J and J-52 for boletos, N with its
// tax complement (GPS, DARF, DARF Simples, GARE, IPVA, vehicle licensing, DPVAT) followed by B,
// and O for bills; lot and file trailers. Built from the pieces every CNAB 240 table shares
// (cnab240_registros.h); the J-52 and the lot trailer are the shared ones. A value that does not
// fit its field raises records::ErroCampo naming the item, the record and the field.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_cnab240.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::santander {

inline constexpr std::string_view CodigoBancoSantander = "033";

// The modalities the file has records for, and which.
bool ModalidadeSantander(std::string_view Modalidade);         // any of the lists below
bool ModalidadeCreditoSantander(std::string_view Modalidade);  // A, B: 01 03 05 10 20
bool ModalidadeBoletoSantander(std::string_view Modalidade);   // J, J-52: 30 31
bool ModalidadeTributoSantander(std::string_view Modalidade);  // N, B: 16 17 18 22 to 27
// (35: I; 11: O)

// The lot layout version (14-16 of the lot header): "031" for credits, "030" for "35" and boletos,
// "010" for tributes and bills; none for any other modality.
std::optional<std::string> VersaoLoteSantander(std::string_view Modalidade);

// The check digit of the headers (58, 71): its first character in capitals, "0" when empty.
std::string DigitoSantander(std::string_view Digito);

// The agreement characters of segment I (176-184): the last Quantos characters of the agreement
// code (the whole code when shorter).
std::string ConvenioSegmentoISantander(std::string_view Convenio, std::size_t Quantos);

// The columns of an item that Santander's amounts read besides the shared ones.
struct ColunasValoresSantander {
    cnab240::ColunasValoresItem Item;
    double DiasAtraso = 0;  // DIAS_ATRASO
    double MoraDiaria = 0;  // MORA_DIARIA
};
ColunasValoresSantander ColunasValoresSantanderDaLinha(const db::DataSet& Arquivo);

// The amounts of one item paid on DataPagamento, in cents. A transfer has none but its amount.
// A title: expenses are DESPESAS, or, when late without them, MULTA (with VALOR_MORA as interest);
// a late title with expenses takes MULTA as interest, or VALOR_MORA when it has no fine but a daily
// interest. The rebate is ABATIMENTO, or without one the fixed discount valid on the payment date;
// the discount beside a rebate is the fixed discount valid on the payment date, else the daily
// discount; without a rebate the daily discount. The daily discount counts the days from the
// payment date to the original due date, so the file says the same whatever day it is written.
// Additions = expenses + interest; deductions = rebate + discount; nominal = amount - additions +
// deductions.
struct ValoresSantander {
    std::int64_t Despesas = 0;
    std::int64_t Juros = 0;
    std::int64_t Abatimento = 0;
    std::int64_t Desconto = 0;
    cnab240::ValoresItem Valores;
};
ValoresSantander CalculaValoresSantander(const ColunasValoresSantander& Colunas, db::DateTime DataPagamento);

// ---- The tables (the J-52 and the lot trailer are the shared ones) ----
const records::Registro& TabelaHeaderArquivoSantander();
const records::Registro& TabelaHeaderLoteSantander();
const records::Registro& TabelaSegmentoASantander();
const records::Registro& TabelaSegmentoBSantander();
const records::Registro& TabelaSegmentoISantander();
const records::Registro& TabelaSegmentoJSantander();
const records::Registro& TabelaSegmentoNGpsSantander();
const records::Registro& TabelaSegmentoNDarfSantander();
const records::Registro& TabelaSegmentoNDarfSimplesSantander();
const records::Registro& TabelaSegmentoNGareSantander();
const records::Registro& TabelaSegmentoNVeiculoSantander();  // 25 IPVA, 26 licensing, 27 DPVAT
const records::Registro& TabelaSegmentoOSantander();
const records::Registro& TabelaTrailerArquivoSantander();

// ---- The records: one line each (240 characters, no line break) ----
std::string HeaderArquivoSantander(const cnab240::Remessa& Remessa);
std::string HeaderLoteSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
std::string SegmentoASantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// After A and after N: the item's nominal and its title's rebate, discount, interest and fine.
std::string SegmentoBSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// ConvenioSegmentoI: how many last characters of the agreement code go to 176-184.
std::string SegmentoISantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item,
                               std::size_t ConvenioSegmentoI);
std::string SegmentoJSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// The tax complement by the lot's modality (another modality: records::ErroTabela). Principal,
// fine and interest add up to the amount debited; the GPS' INSS value and other entities' value
// too; the DARF Simples percentage is the principal's share of the gross revenue, which must be
// above 0.
std::string SegmentoNSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoOSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string TrailerArquivoSantander(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros);

// The records of the file for the CNAB 240 lot walk.
class RegistrosSantander : public cnab240::RegistrosCnab240 {
public:
    explicit RegistrosSantander(std::size_t ConvenioSegmentoI = 9) : convenioSegmentoI_(ConvenioSegmentoI) {}
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoSantander(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override {
        return HeaderLoteSantander(R, Lote);
    }
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    cnab240::ValoresItem Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const override {
        return CalculaValoresSantander(ColunasValoresSantanderDaLinha(Arquivo), DataPagamento).Valores;
    }
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override;
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override {
        return TrailerArquivoSantander(R, Lote, QtdeRegistros);
    }

private:
    std::size_t convenioSegmentoI_;
};

// Where the records carry what each item pays (A, I, J, N, O) and the lot totals, for the re-check.
PosicoesValoresRemessa PosicoesValoresSantander();

} // namespace orbek::santander
