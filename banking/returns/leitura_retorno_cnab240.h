#pragma once
// The reading of a CNAB 240 payment return: the file read once (Windows-1252, lines ended by CR LF
// or LF), the selected details (segments A, J, O and N) with their fields trimmed at 1-based
// positions, every item matched in one lookup for the whole file, and the rows of the host
// screen's Q_Retorno. The generic reader (any bank, Banco do Brasil), Bradesco's, Banco Real's,
// HSBC's, Itaú's and Santander's are variants of it; how a new reader joins in:
// docs/banking-returns.md. The readers whose file decides the kind of confirmation (HSBC, Itaú,
// Santander) run their own steps around these routines (retorno_<banco>.*).
//
// Nothing is written to the database. A file that fails half-way (an amount, date or number that
// is not one) is refused as a whole, naming its line: Q_Retorno stays empty and b_processa
// disabled.
#include "banking/returns/retorno_comum.h"
#include "banking/returns/u_processar_retorno.h"
#include "platform/db/value.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek::retorno {

// Where the readers differ.
enum class VarianteCnab240 {
    // Any bank and Banco do Brasil: a J with blank position 15 and "52" in 18-19 is the J-52
    // complement (passed over); the key is the digits of the payment number (none: no match).
    Generica,
    // Bradesco: J-52 by positions 18-19 alone; the J of a PIX lot (form 45 or 47) passed over (its
    // A carries the payment); a payment number without digits is key 0; NUMERO_PAGAMENTO shows the
    // key as a number.
    Bradesco,
    // Banco Real: the file header is passed over; every J is read; the key is the trimmed field
    // itself (not a number: no match); segment A's amount is 120-134 and its payment date 94-101;
    // only "00000000" leaves the situation open.
    Real,
    // HSBC: segments A and J only; a lot of service type "50" names transfers (key 74-89); the
    // amounts are units and hundredths (A 122-134, J 155-167); A's date 94-101 is both dates.
    Hsbc,
    // Itaú: A, J, O and N with Itaú's positions (O's reference 175-194, N's 196-215); its J-52
    // ("52" in 18-19) and the J repeating a PIX QR code's A (a barcode of 44 zeros) are passed
    // over; O's agency and account for bank 341.
    Itau,
    // Santander: A, I, J (J-52 as the generic reader), O and N; the key is the field's digits.
    Santander,
};

// One selected detail as read from its line: texts trimmed, nothing converted yet.
struct DetalheRetorno {
    std::size_t Linha = 0;  // 1-based line of the file
    int Id = 0;             // 1-based place among the selected details, unmatched ones included
    char Segmento = ' ';
    std::string FormaPagamento;  // positions 12-13 of the last lot header
    std::string TipoServico;     // positions 10-11 of the last lot header
    std::string CodigoBanco;     // positions 1-3
    std::string Banco, Agencia, DigitoAgencia, Conta, DigitoConta, Fornecedor;
    std::string NumeroPagamento;  // as the row shows it
    bool Transferencia = false;   // a payment number beginning with "T" (HSBC: a lot of service type "50")
    std::optional<std::int64_t> Chave;  // none: the detail cannot match
    std::string Valor, ValorDocumento, Vencimento, DataPagamento;
    std::array<std::string, 5> Ocorrencias;  // IR1 to IR5
};

// The form of a CNAB 240 return of the variant (ConfereArquivoRetorno): lines of 240, header "0",
// lots "1" .. "5" of the kinds "2", "3" and "4", trailer "9"; header position 143 "2" (a "1" is a
// remittance); every line of the bank's code at 1-3: Banco, the variant's own bank when Banco is
// empty, the header's for the generic reader.
FormaArquivoRetorno FormaCnab240(VarianteCnab240 Variante, std::string_view Banco = {});

// The details of the file that the variant selects, in file order (no database).
std::vector<DetalheRetorno> SelecionaDetalhes(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante);

// Matches every detail in one statement on "Data_Base": payment items (sequencial_item_pagamento)
// and transfers (id_item_pagamento_transf), both only while their retorno is not "O". The keys go
// as two bound arrays. A database error is raised as it is (the reading stops), never taken for
// "no match". Gives, per detail, its match or nothing.
std::vector<std::optional<ItemCasado>> CasaDetalhes(const std::vector<DetalheRetorno>& Detalhes,
                                                    VarianteCnab240 Variante);

// A row of Q_Retorno, typed. A value left empty (std::nullopt) is not set on the row.
struct LinhaRetorno {
    std::size_t Linha = 0;  // the detail's line
    std::string Item;       // "D" or "T" and the matched key
    int Id = 0;
    char Segmento = ' ';
    db::Value Banco, Agencia, DigitoAgencia, ContaCorrente, DigitoContaCorrente, Fornecedor;
    std::string NumeroPagamento, CampoTotal, Tipo, NumeroTitulo;
    db::Value TipoDocumento{0.0};
    db::Value ValorDocumento, ValorPagamento, FormaPagamento, CodigoBanco, DataVencimento;
    double IdTituloPagarModalidade = 0;
    std::array<std::string, 5> Ocorrencias;
    int QtdeOcorrencias = 5;       // IR1 .. IR<n> are set, the others left as inserted
    bool PoeDigitoAgencia = true;  // false: DIGITO_AGENCIA left as inserted
    bool ComSituacao = false;  // false: SITUACAO, DATA_PAGAMENTO and AGENDAMENTO as inserted
    std::string Situacao;
    db::Value DataPagamento;
    int Agendamento = 0;
};

// The row of a matched detail. A value that is not what its field must hold (amount, payment
// date where the situation needs it, a number column) raises orbek::Refusal naming the line.
// For HSBC, Itaú and Santander the situation is left to their readers (PoeSituacao).
LinhaRetorno MontaLinha(const DetalheRetorno& Detalhe, const ItemCasado& Item, VarianteCnab240 Variante);

// The situation of a row whose payment date is given: confirmed ("OK", DATA_PAGAMENTO the payment
// date, AGENDAMENTO 1 for a scheduling, 0 for a payment) or "REJEITADO" (no payment date). A
// confirmed row whose payment date is not a date raises orbek::Refusal naming the line.
void PoeSituacao(const DetalheRetorno& Detalhe, LinhaRetorno& Linha, bool Confirmado, int Agendamento);

// The payment-date field is zeros: the row's situation is left as inserted.
inline bool SemDataPagamento(const DetalheRetorno& Detalhe) { return Detalhe.DataPagamento == "00000000"; }

// Any of the five occurrence codes is Codigo.
bool TemOcorrencia(const DetalheRetorno& Detalhe, std::string_view Codigo);

// The rows of the matched details (one lookup for all), in file order; Julga is called on every
// row whose payment date is given, to set its situation (PoeSituacao).
std::vector<LinhaRetorno> LinhasCasadas(const std::vector<DetalheRetorno>& Detalhes, VarianteCnab240 Variante,
                                        const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga);

// Packing of a detail and of a row into bytes, and back (BlocosEmpacotados).
void EmpacotaRetorno(const DetalheRetorno& Detalhe, std::string& Bytes);
void DesempacotaRetorno(const char* Bytes, DetalheRetorno& Detalhe);
void EmpacotaRetorno(const LinhaRetorno& Linha, std::string& Bytes);
void DesempacotaRetorno(const char* Bytes, LinhaRetorno& Linha);

// Details or rows held packed, one block of bytes per kPorBloco of them (a quarter of their size
// or less): a reader lets each block go once it has passed it (the details once their rows are
// built, the rows once they are posted), so that one stage and the next are not both held whole.
// The last one pushed stays whole for back(); one read with operator[] or front() is unpacked
// into one kept inside, valid until another is read.
template <class T>
class BlocosEmpacotados {
public:
    static constexpr std::size_t kPorBloco = 2048;
    void reserve(std::size_t n) { total_ = n; }
    void push_back(T&& v) {
        if (ultima_) {
            const std::size_t k = n_ - 1;
            if (k % kPorBloco == 0) {
                blocos_.emplace_back();
                inicios_.emplace_back();
                const std::size_t quantos = std::min(kPorBloco, total_ > k ? total_ - k : 1);
                inicios_.back().reserve(quantos);
                // Room for as many of about the size of the block's first.
                std::string primeira;
                EmpacotaRetorno(*ultima_, primeira);
                blocos_.back().reserve(quantos * (primeira.size() + 16));
            }
            inicios_.back().push_back(static_cast<std::uint32_t>(blocos_.back().size()));
            EmpacotaRetorno(*ultima_, blocos_.back());
        }
        ultima_ = std::move(v);
        ++n_;
    }
    T& back() { return *ultima_; }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const T& front() const { return (*this)[0]; }
    const T& operator[](std::size_t k) const {
        const char* p = empacotada(k);
        if (!p) return *ultima_;
        if (k != lidaK_) {
            DesempacotaRetorno(p, lida_);
            lidaK_ = k;
        }
        return lida_;
    }
    // The blocks wholly before k go; nothing before k may be read after.
    void soltaAntes(std::size_t k) {
        for (; soltos_ < k / kPorBloco && soltos_ < blocos_.size(); ++soltos_) {
            std::string().swap(blocos_[soltos_]);
            std::vector<std::uint32_t>().swap(inicios_[soltos_]);
        }
        if (lidaK_ != kNenhuma && lidaK_ < soltos_ * kPorBloco) lidaK_ = kNenhuma;
    }

protected:
    // The packed bytes of k; null for the last one, kept whole (ultima()).
    const char* empacotada(std::size_t k) const {
        return k + 1 == n_ ? nullptr : blocos_[k / kPorBloco].data() + inicios_[k / kPorBloco][k % kPorBloco];
    }
    const T& ultima() const { return *ultima_; }

private:
    static constexpr std::size_t kNenhuma = static_cast<std::size_t>(-1);
    std::vector<std::string> blocos_;
    std::vector<std::vector<std::uint32_t>> inicios_;  // where each one of a block starts
    std::optional<T> ultima_;
    mutable T lida_;
    mutable std::size_t lidaK_ = kNenhuma;
    std::size_t n_ = 0, total_ = 0, soltos_ = 0;
};

// The details; the key is read without unpacking.
class BlocosDetalhesRetorno : public BlocosEmpacotados<DetalheRetorno> {
public:
    // The detail's key and whether it names a transfer.
    std::pair<std::optional<std::int64_t>, bool> chave(std::size_t k) const;
    // The detail's line and its occurrence code IR<n + 1>, read in place too.
    std::size_t linha(std::size_t k) const;
    std::string ocorrencia(std::size_t k, int n) const;
};

// The rows; the line, item and occurrence codes are read without unpacking, and the item's view
// lasts until its block goes.
class BlocosLinhasRetorno : public BlocosEmpacotados<LinhaRetorno> {
public:
    std::size_t linha(std::size_t k) const;
    std::string_view item(std::size_t k) const;
    std::string ocorrencia(std::size_t k, int n) const;  // "" past the row's count of codes
};

// SelecionaDetalhes, the details held in blocks.
BlocosDetalhesRetorno SelecionaDetalhesEmBlocos(const records::ArquivoLido& Arquivo, VarianteCnab240 Variante);

// LinhasCasadas, the rows held in blocks.
BlocosLinhasRetorno LinhasCasadasEmBlocos(const std::vector<DetalheRetorno>& Detalhes, VarianteCnab240 Variante,
                                          const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga);
// The same from details in blocks, each block let go once its rows are built.
BlocosLinhasRetorno LinhasCasadasEmBlocos(BlocosDetalhesRetorno& Detalhes, VarianteCnab240 Variante,
                                          const std::function<void(const DetalheRetorno&, LinhaRetorno&)>& Julga);

// Appends the rows to Q_Retorno in order (PoeLinhasRetorno), the first row current; the codes
// Proprias are those the reader judges, the others are looked up among the file's bank's (CodigoBanco)
// and reported when unknown. On any failure Q_Retorno is emptied again and the error raised.
void PostaLinhas(TF_Processar_Retorno& Tela, const std::vector<LinhaRetorno>& Linhas, VarianteCnab240 Variante,
                 std::vector<std::string_view> Proprias);
// The same with rows in blocks, each block let go as soon as its rows are posted.
void PostaLinhas(TF_Processar_Retorno& Tela, BlocosLinhasRetorno& Linhas, VarianteCnab240 Variante,
                 std::vector<std::string_view> Proprias);

// The whole reading into the screen: Q_Retorno emptied, Label8 "Confirmação de Pagamentos",
// ConfirmacaoAgendamento 0, one row per matched detail in file order, the first row current and
// b_processa enabled. On any failure Q_Retorno is left empty, b_processa disabled, and the error
// is raised to the host.
// Banco, when given, is the only bank whose file is read (Banco do Brasil's export: "001").
void LeRetornoCnab240(TF_Processar_Retorno& Tela, VarianteCnab240 Variante, std::string_view Banco = {});

// DDMMYYYY as a date; nothing when it is not a valid date.
std::optional<db::DateTime> DataDDMMAAAA(std::string_view Texto);

} // namespace orbek::retorno
