#pragma once
// boModelo: the object model of a boleto (Brazilian bank collection slip): the title with its
// assignor, payer and guarantor, their addresses and accounts, the bank, the 44-digit barcode with
// its digitable line and picture, the list of titles and the collection bound to one bank file;
// plus the fixed-width field and check-digit routines that the model and every bank class use.
//
// Nothing bank-specific lives here: the model reaches the rules of a bank only through the class
// registered as "TboBanco" + code (bo_registro_bancos.h). Nothing is cached: every read of the
// barcode, the our-number check digit or the bank's name asks the bank class again.
//
// Texts are UTF-8. Dates are date-times; an invalid (null) QDateTime means "not set".
#include "boleto/bo_registro_bancos.h"

#include <QDateTime>
#include <QImage>

#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace orbek {

class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;

// Fixed-point money with four decimals (a 64-bit integer scaled by 10,000).
class Currency {
public:
    constexpr Currency() noexcept = default;
    // The value rounded to four decimals (halves to the even neighbour). A value outside the
    // range of the type, or not a number, raises std::overflow_error.
    Currency(double Valor);
    static constexpr Currency FromRaw(std::int64_t Raw) noexcept
    {
        Currency c;
        c.FRaw = Raw;
        return c;
    }
    constexpr std::int64_t Raw() const noexcept { return FRaw; }
    double ToDouble() const noexcept { return static_cast<double>(FRaw) / 10000.0; }
    friend constexpr auto operator<=>(Currency, Currency) noexcept = default;

private:
    std::int64_t FRaw = 0;
};

// A text of at most N characters: a longer value is cut to its first N characters.
template <std::size_t N>
class TextoFixo {
public:
    TextoFixo() = default;
    TextoFixo(std::string_view Texto) { Atribuir(Texto); }
    TextoFixo(const char* Texto) { Atribuir(Texto); }
    TextoFixo(const std::string& Texto) { Atribuir(Texto); }
    TextoFixo& operator=(std::string_view Texto)
    {
        Atribuir(Texto);
        return *this;
    }
    TextoFixo& operator=(const char* Texto) { return *this = std::string_view(Texto); }
    TextoFixo& operator=(const std::string& Texto) { return *this = std::string_view(Texto); }
    operator const std::string&() const noexcept { return FTexto; }
    const std::string& str() const noexcept { return FTexto; }
    friend bool operator==(const TextoFixo& a, std::string_view b) { return a.FTexto == b; }

private:
    void Atribuir(std::string_view Texto);
    std::string FTexto;
};

// Cuts a UTF-8 text to its first N characters.
std::string CortarCaracteres(std::string_view Texto, std::size_t N);
// Number of characters of a UTF-8 text.
std::size_t ContarCaracteres(std::string_view Texto) noexcept;

template <std::size_t N>
void TextoFixo<N>::Atribuir(std::string_view Texto)
{
    FTexto = CortarCaracteres(Texto, N);
}

using TEstado = TextoFixo<2>;
// A postal code: its digits only, the first eight ("12245-000" is kept as "12245000"; cutting the
// text as typed would drop its last digit).
class TCEP {
public:
    TCEP() = default;
    TCEP(std::string_view Texto) { Atribuir(Texto); }
    TCEP(const char* Texto) { Atribuir(Texto ? std::string_view(Texto) : std::string_view()); }
    TCEP(const std::string& Texto) { Atribuir(Texto); }
    TCEP& operator=(std::string_view Texto)
    {
        Atribuir(Texto);
        return *this;
    }
    TCEP& operator=(const char* Texto) { return *this = std::string_view(Texto ? Texto : ""); }
    TCEP& operator=(const std::string& Texto) { return *this = std::string_view(Texto); }
    operator const std::string&() const noexcept { return FTexto; }
    const std::string& str() const noexcept { return FTexto; }
    friend bool operator==(const TCEP& a, std::string_view b) { return a.FTexto == b; }

private:
    void Atribuir(std::string_view Texto)
    {
        FTexto.clear();
        for (char c : Texto)
            if (c >= '0' && c <= '9' && FTexto.size() < 8)
                FTexto.push_back(c);
    }
    std::string FTexto;
};

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };

// Remittance instructions (0-13) and return occurrences (14-70).
enum class TTipoOcorrencia {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};

enum class TAceiteDocumento { adSim, adNao };
enum class TImprimeComprovanteEntrega { aSim, aNao };
enum class TImprimeFichaRegistro { tSim, tNao };

enum class TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};

enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// ---- Routines of the model, used by the model and by every bank class ----

// Days from 1997-10-07 to Data (fraction dropped), brought below 10000 by steps of 9000, as text.
std::string FatorVencimentoTexto(const QDateTime& Data);
// Modulus 10 with weights 2, 1, ... from the right, digit sums of the products; "0" for a sum that
// is a multiple of 10. A non-digit raises ErroConversao.
std::string DigitoModulo10Cobranca(std::string_view Valor);
// Modulus 11 with weights 2..PesoMaximo from the right: the remainder (SomenteResto) or 11 minus
// it, "0" when that is 10 or 11.
std::string DigitoModulo11Cobranca(std::string_view Valor, int PesoMaximo, bool SomenteResto);
// Modulus 11 with weights 2..9: "0" for remainders 0 and 1, else 11 minus the remainder.
std::string DigitoModulo11Peso9(std::string_view Valor);
// Modulus 11 with weights 2..PesoMaximo: the remainder (SomenteResto), else "1" for remainder 0,
// "0" for remainder 1, 11 minus the remainder otherwise.
std::string DigitoModulo11Zero1(std::string_view Valor, int PesoMaximo, bool SomenteResto);
// The check digits above as one character (without SomenteResto), for texts put together in place.
char CaractereModulo10Cobranca(std::string_view Valor);
char CaractereModulo11Cobranca(std::string_view Valor, int PesoMaximo);
char CaractereModulo11Zero1(std::string_view Valor, int PesoMaximo);
// Sum of the digits weighted by "019731973197319731973" from the left, modulo 10. At most 21
// digits (a longer text raises std::out_of_range).
std::string RestoModulo10Pesos1973(std::string_view Valor);
// Fits a text into a fixed-width field: trimmed, made the bank files' plain upper-case ASCII
// (records::textoBanco; "?" and control characters a blank), then cut or padded on the right (AlinharEsquerda) or on the left. A padding that is
// not a digit or an ASCII letter becomes a blank.
std::string AjustarCampo(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento);
// The same, appended to Destino.
void AjustarCampoEm(std::string& Destino, std::string_view Texto, int Tamanho, bool AlinharEsquerda,
                    char Preenchimento);

// A short text put together on the stack: a barcode's free field or the digits a check digit is
// computed over, without a heap text per piece. More than Capacidade characters is a fault of the
// program (std::logic_error).
class CampoCurto {
public:
    static constexpr std::size_t Capacidade = 64;
    CampoCurto() = default;
    explicit CampoCurto(std::string_view Texto) { append(Texto); }
    CampoCurto& append(std::string_view Texto)
    {
        const std::size_t n = Texto.size();
        if (n > Capacidade - FTamanho)
            estouro();
        char* d = FTexto + FTamanho;
        const char* o = Texto.data();
        // Short pieces by two fixed-size copies that may overlap (no call of the library's copy).
        if (n >= 8 && n <= 16) {
            std::memcpy(d, o, 8);
            std::memcpy(d + n - 8, o + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(d, o, 4);
            std::memcpy(d + n - 4, o + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                d[i] = o[i];
        } else {
            std::memcpy(d, o, n);
        }
        FTamanho += n;
        return *this;
    }
    CampoCurto& append(std::size_t Quantidade, char Caractere)
    {
        if (Quantidade > Capacidade - FTamanho)
            estouro();
        // Up to 16 by one fixed-size fill when the room allows it (what lies past the text is
        // overwritten by what comes next).
        if (Quantidade <= 16 && FTamanho + 16 <= Capacidade)
            std::memset(FTexto + FTamanho, Caractere, 16);
        else
            std::memset(FTexto + FTamanho, Caractere, Quantidade);
        FTamanho += Quantidade;
        return *this;
    }
    // Texto of ASCII digits only, cut or padded with Preenchimento to Tamanho (left-aligned with
    // Esquerda, else right-aligned): what AjustarCampoEm gives for such a text. False, and nothing
    // written, for a text with any other character.
    bool appendDigitos(std::string_view Texto, std::size_t Tamanho, bool Esquerda, char Preenchimento)
    {
        unsigned fora = 0;
        for (const char c : Texto)
            fora |= static_cast<unsigned>(static_cast<unsigned char>(c) - unsigned('0')) > 9u ? 1u : 0u;
        if (fora != 0)
            return false;
        const std::size_t n = Texto.size();
        if (n >= Tamanho) {
            append(Texto.substr(Esquerda ? 0 : n - Tamanho, Tamanho));
        } else if (Esquerda) {
            append(Texto);
            append(Tamanho - n, Preenchimento);
        } else {
            append(Tamanho - n, Preenchimento);
            append(Texto);
        }
        return true;
    }
    CampoCurto& operator+=(std::string_view Texto) { return append(Texto); }
    CampoCurto& operator+=(char Caractere) { return append(1, Caractere); }
    std::string_view view() const noexcept { return {FTexto, FTamanho}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(FTexto, FTamanho); }
    std::size_t size() const noexcept { return FTamanho; }
    char operator[](std::size_t i) const noexcept { return FTexto[i]; }

private:
    [[noreturn]] static void estouro();
    char FTexto[Capacidade];
    std::size_t FTamanho = 0;
};

// AjustarCampoEm into a short text.
void AjustarCampoEm(CampoCurto& Destino, std::string_view Texto, int Tamanho, bool AlinharEsquerda,
                    char Preenchimento);
// The text laid into an edit mask ("0" and "#" digit positions, "\" literal next character, the
// suffix ";0;<blank>" for texts without literals, a leading "!" for leading blanks).
std::string MascararTexto(std::string_view Mascara, std::string_view Texto);
// The text from its first "-" or digit 1..9 on; empty when there is none.
std::string CortarZerosEsquerda(std::string_view Texto);

// ---- Model classes ----

class TboEndereco {
public:
    std::string Rua;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    TEstado Estado;
    TCEP CEP;
    std::string EMail;

    void Assign(const TboEndereco& Source);
};

class TboBanco {
public:
    // Empty or exactly three characters.
    const std::string& Codigo() const noexcept { return FCodigo; }
    // Fitted to three characters, right-aligned with "0"; "000" (an empty value too) clears it.
    void SetCodigo(std::string_view Value);
    // Check digit of the bank code (modulus 11, weights up to 9); empty without a code.
    std::string Digito() const;
    // The bank's name, asked from its rules class.
    std::string Nome() const;

    void Assign(const TboBanco& Source);

private:
    std::string FCodigo;
};

class TboContaBancaria {
public:
    TboBanco Banco;
    std::string CodigoAgencia;
    std::string DigitoAgencia;
    std::string PostoAgencia;
    std::string NumeroConta;
    std::string DigitoConta;
    // Correspondent bank through which the account's boletos are issued.
    std::string BancoCorrespondente;
    std::string CodigoAgenciaCorrespondente;
    std::string DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente;
    std::string DigitoContaCorrespondente;
    std::string CIP;
    std::string NomeCliente;
    std::string TipoConta;
    std::string UsoBanco;
    std::string TipoContrato;
    std::string NumeroContrato;
    std::string DigitoContrato;
    // 1: the our number is printed followed by "-" and its check digit.
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    // "S": the instructions are the guarantor's responsibility.
    std::string BoletoResponsabilidade;

    // Copies the account; the correspondent fields that the banks' check digits and free fields
    // use come along, so a copy computes the barcode of its original.
    void Assign(const TboContaBancaria& Source);
};

class TboPessoa {
public:
    virtual ~TboPessoa() = default;

    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    std::string NumeroCPFCGC;
    std::string Nome;
    std::string EnderecoCedente;
    std::string RazaoSocial;
    TboEndereco Endereco;
    TboContaBancaria ContaBancaria;

    void Assign(const TboPessoa& Source);
};

class TboCedente : public TboPessoa {
public:
    std::string CodigoConvenio;
    std::string IdentificacaoEmpresa;
    std::string CodigoEmpresaBanco;
    std::string CodigoCedente;
    std::string DigitoCodigoCedente;
    std::string LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    void Assign(const TboCedente& Source);
};

class TboCodigoBarras {
public:
    // The barcode's 44 digits.
    std::string Codigo;

    // The 47-digit digitable line in five fields (54 characters), computed from Codigo.
    std::string LinhaDigitavel() const;
    // Interleaved 2 of 5 picture of Codigo, 50 pixels high; "Erro" for a non-digit.
    QImage Imagem() const;
    // The elements of the Interleaved 2 of 5 symbol of Codigo, bar first and then alternating bar
    // and space, each as its width in narrow modules (1 or 3); empty for a non-digit.
    std::vector<int> Larguras() const;
};

class TboTitulo {
public:
    TboTitulo();
    virtual ~TboTitulo() = default;
    TboTitulo(const TboTitulo&) = delete;
    TboTitulo& operator=(const TboTitulo&) = delete;

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    std::string OcorrenciaOriginal;
    std::string MotivoRejeicaoComando;
    std::string LocalPagamento;
    TboCedente Cedente;
    TboPessoa Sacado;
    TboPessoa SacadoAvalista;
    std::string SeuNumero;
    std::string NossoNumero;
    std::string NumeroDocumento;
    std::string Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    QDateTime DataProcessamento;
    QDateTime DataDocumento;
    QDateTime DataVencimento;
    QDateTime DataOcorrencia;
    QDateTime DataCredito;
    QDateTime DataAbatimento;
    QDateTime DataDesconto;
    QDateTime DataMoraJuros;
    QDateTime DataProtesto;
    QDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    std::vector<std::string> Instrucoes;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    std::string DataJuliana;
    // Bank 021: the free field of the last barcode built; empty for other banks.
    std::string ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // A new barcode of the title. Raises when the bank has no rules class, when the value does not
    // fit the barcode (0.00 to 99,999,999.99) or when the due date is not set or before the
    // factor's base (1997-10-07).
    TboCodigoBarras CodigoBarra();
    // The our-number check digit, asked from the bank class.
    std::string DigitoNossoNumero() const;
    std::string CalcularDigitoNossoNumero() const;
    // Lets the bank class set the texts of the boxes "Agência / Código Cedente", "Nosso Número",
    // "Carteira", "Espécie Doc." and "Uso do Banco"; a bank without class or operation leaves them.
    void FormatarBoleto(std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                        std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) const;
    // Sum of three decimal texts (decimal comma), as text. A text that is not a number raises
    // ErroConversao.
    std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const;

    // Copies every stored property except ChaveASBACE (rebuilt with each barcode); the parties by
    // their own Assign, the instruction lines line by line.
    void Assign(const TboTitulo& Source);

    // ---- The printed boleto (bo_impressao.cpp) ----

    // Fills the layout for the title's bank and shows it in the preview window.
    void Visualizar();
    // Fills the layout for the title's bank and prints it on the system's default printer.
    void Imprimir();
    // Writes the boleto as a PDF file in the user's private boleto folder and returns its path (the
    // caller removes the file). Operacao "I..." prints it too, "V..." previews it; anything else
    // writes the file only. MensagemInstrucao receives the instruction lines as laid out. On a
    // failure no file is left and the exception passes to the caller.
    std::string GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                         std::vector<std::string>& MensagemInstrucao);
    // The first page of the standard layout (whatever the bank), one bit per pixel.
    QImage ImagemBoleto();
    // The compensation slip cut from ImagemBoleto: W wide, H - 719 high.
    QImage ImagemFichaCompensacao();

    // Fill steps of the four layouts (bo_layouts.cpp): every box set from the title. Raise on a
    // blank or zero our number and on the bank dispatch errors; the title keeps everything but
    // ChaveASBACE, rebuilt with the barcode.
    void PreencherBoleto(TBoleto& Layout);
    void PreencherBoleto021(TBoleto021& Layout);
    void PreencherBoleto104(TBoleto104& Layout);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& Layout);
};

// Titles of a collection. The list owns its titles: removing or replacing one frees it.
class TboTituloList {
public:
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Appends a copy of ATitulo (made with Assign) and returns its index; the caller keeps ATitulo.
    int Add(const TboTitulo& ATitulo);
    // Stores the given title itself at Index (0..Count).
    void Insert(int Index, std::unique_ptr<TboTitulo> ATitulo);
    // The title at Index; std::out_of_range outside 0..Count-1.
    TboTitulo& Items(int Index) const;
    // Stores the given title at Index, freeing the one it replaces.
    void SetItems(int Index, std::unique_ptr<TboTitulo> ATitulo);
    int IndexOf(const TboTitulo* ATitulo) const noexcept;
    // Removes and frees ATitulo; its former index, or -1.
    int Remove(const TboTitulo* ATitulo);
    void Clear() noexcept { FItems.clear(); }
    // First index from AStartAt on whose title is a T (AExact) or a T or descendant; -1 if none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TboTitulo* t = FItems[static_cast<std::size_t>(i)].get();
            if (AExact ? typeid(*t) == typeid(T) : dynamic_cast<const T*>(t) != nullptr)
                return i;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<TboTitulo>> FItems;
};

// A collection of titles bound to one remittance or return file.
class TboCobranca {
public:
    std::string NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TboTituloList Titulos;
    // What the last return read reported without refusing the file: a title line repeating an
    // earlier one (read once) and an occurrence code the bank's reader does not know, each with
    // its line.
    TboLinhas Avisos;

    // Writes the remittance file of Titulos to NomeArquivo through the bank class of the first
    // title (Windows-1252, CR LF after every record). The file is written whole or not at all: an
    // existing file is replaced only once the new one is complete. False when the bank writes no
    // file (nothing is touched then).
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos through the bank class named by its header.
    // An empty file is refused ("O retorno está vazio. Não há dados para processar"); False when
    // the bank reads no titles; a failure raises and keeps the titles read before it.
    bool LerRetorno();
    // The same reading with each title handed to Recebe, in the file's order, as it is read;
    // Titulos stays empty, so only the file's lines and one title are held. A failure raises after
    // Recebe has seen the titles before it.
    bool LerRetorno(const std::function<void(const TboTitulo&)>& Recebe);
    // Where a bank's reader puts each title it reads: to the Recebe of the reading, else into
    // Titulos.
    void TituloLido(const TboTitulo& ATitulo);
    // The plain-text report of the collection, one entry per line (the instructions of a title
    // are one entry).
    TboLinhas Relatorio() const { return GerarRelatorio(); }

private:
    TboLinhas GerarRelatorio() const;
    bool LerArquivoRetorno();

    const std::function<void(const TboTitulo&)>* FRecebeLido = nullptr;
};

// The report's text of an occurrence ("Registrar o título no banco", ...).
std::string TextoTipoOcorrencia(TTipoOcorrencia Ocorrencia);

// ---- Bank dispatch for the collection files ----

// Runs the GerarRemessa operation of the bank class of CodigoBanco (fitted to three digits; bank
// 229 is served by bank 237's rules, as for its titles).
bool BancoGerarRemessa(std::string_view CodigoBanco, TboCobranca& ACobranca, TboLinhas& Remessa);
// Runs the LerRetorno operation of the bank class named by the three characters of a return
// file's header, taken as they are.
bool BancoLerRetorno(std::string_view CodigoBanco, TboCobranca& ACobranca, const TboLinhas& Retorno);

// Money as "#,##0.00" and dates as "dd/mm/yyyy", as the boleto prints them.
std::string TextoValorBoleto(Currency Valor);
std::string TextoDataBoleto(const QDateTime& Data);

// Today's date as the bank rules see it (the two-digit year of some free fields). Tests may
// replace the clock; null restores the system clock.
QDate DataAtualBoleto();
void DefinirRelogioBoleto(QDate (*Relogio)());

} // namespace orbek
