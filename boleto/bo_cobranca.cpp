// TboCobranca: the collection's remittance file, return file and plain-text report. The layouts
// belong to the bank classes; this is what the collection does around them.
#include "boleto/bo_arquivo_cobranca.h"
#include "boleto/bo_modelo.h"
#include "boleto/bo_regras_bancos.h"
#include "platform/records/record_file.h"
#include "platform/report/display_format.h"

#include <filesystem>
#include <stdexcept>

namespace orbek {

namespace {

// Carries a collection between its titles and its files, and prints it as plain text. For a
// remittance, the bank of the first title builds the lines, which are then written to NomeArquivo.
// For a return, the length and opening of the first line decide the layout and give the bank's
// code, and the lines go to that bank's reader. FRecebeLido, set only while LerRetorno with a
// receiver runs, makes TituloLido hand titles over instead of adding them to Titulos. The report
// reads the collection and changes nothing.
const std::string cobLinhaDupla(80, '=');
const std::string cobLinhaSimples(80, '-');

// Does not test the date; its one caller, the data lambda in cobBlocoTitulo, passes only valid
// ones.
std::string cobDataTexto(const QDateTime& d)
{
    return report::formatDateTime(d, QStringLiteral("dd/mm/yyyy")).toStdString();
}

// Date and time, the time left out at midnight (the plant's short date-time form).
std::string cobDataHoraTexto(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    // In these masks mm is the month and nn the minutes. 5 March 2024 at 14:30 gives "05/03/2024
    // 14:30:00", and at exactly 00:00 just "05/03/2024".
    const QString mascara = d.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss");
    return report::formatDateTime(d, mascara).toStdString();
}

std::string cobValorTexto(Currency v)
{
    // The double is for display only; sums are made on the raw integers before they come here.
    return report::formatFloat(v.ToDouble(), QStringLiteral("#,##0.00")).toStdString();
}

// Serves issuer and payer alike. The name line is printed even when the name is empty, while
// address and bank appear only when filled.
void cobBlocoPessoa(TboLinhas& r, const TboPessoa& p)
{
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        // The mask puts in the punctuation, so NumeroCPFCGC is expected as bare digits:
        // 12345678909 is shown as 123.456.789-09.
        r.push_back(" Nome / CPF      : " + p.Nome + " / " + MascararTexto("!000\\.000\\.000\\-00;0; ", p.NumeroCPFCGC));
        break;
    case TTipoInscricao::tiPessoaJuridica:
        r.push_back(" Nome / CNPJ     : " + p.Nome + " / " +
                    MascararTexto("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
        break;
    case TTipoInscricao::tiOutro: r.push_back(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC); break;
    }
    // The parts are joined for a single test, so one filled part is enough to print the whole
    // line; the empty ones then leave only their separators.
    const TboEndereco& e = p.Endereco;
    // The postal code has eight digits: all of them are printed (a seven-digit mask lost the last).
    if (!bo::EmBranco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()))
        r.push_back(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " +
                    e.Cidade + " - " + e.Estado.str() + " - " + MascararTexto("#####\\-###;0; ", e.CEP.str()));
    const TboContaBancaria& c = p.ContaBancaria;
    // The bank's code alone decides: branch and account are not printed without it.
    if (!c.Banco.Codigo().empty())
        r.push_back(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() +
                    " / " + bo::Aparado(c.CodigoAgencia) + " / " + bo::Aparado(c.NumeroConta) + "-" +
                    bo::Aparado(c.DigitoConta));
}

// Appends one title's block, from a blank line to a closing rule. Empty texts, invalid dates and
// most zero amounts leave no line, so the number of lines varies by title; the document's value is
// printed even at zero.
void cobBlocoTitulo(TboLinhas& r, const TboTitulo& t)
{
    r.emplace_back();
    r.push_back("Tipo ocorrência  : " + TextoTipoOcorrencia(t.TipoOcorrencia));
    auto texto = [&r](const char* rotulo, const std::string& valor) {
        if (!bo::EmBranco(valor))
            r.push_back(rotulo + valor);
    };
    // Skips an invalid date together with its label, so optional dates can be passed without a
    // test at the call.
    auto data = [&r](const char* rotulo, const QDateTime& d) {
        if (d.isValid())
            r.push_back(rotulo + cobDataTexto(d));
    };
    // Unlike texto and data this one prints unconditionally; an amount that should vanish at zero
    // needs its own test at the call.
    auto valor = [&r](const char* rotulo, Currency v) { r.push_back(rotulo + cobValorTexto(v)); };
    const Currency zero;

    texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto("Seu número       : ", t.SeuNumero);
    // The check digit is worked out and appended only when the issuer's account has
    // ImprimirDigitoBoleto equal to 1.
    if (!bo::EmBranco(t.NossoNumero))
        r.push_back("Nosso número     : " + t.NossoNumero +
                    (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : std::string()));
    texto("Carteira         : ", t.Carteira);
    texto("Número documento : ", t.NumeroDocumento);
    data("Data documento   : ", t.DataDocumento);
    data("Data vencimento  : ", t.DataVencimento);
    data("Data ocorrência  : ", t.DataOcorrencia);
    data("Data crédito     : ", t.DataCredito);
    valor("Valor documento  : ", t.ValorDocumento);
    if (t.ValorDespesaCobranca > zero)
        valor("Despesa cobrança : ", t.ValorDespesaCobranca);
    data("Abatimento até   : ", t.DataAbatimento);
    if (t.ValorAbatimento > zero)
        valor("Valor abatimento : ", t.ValorAbatimento);
    if (t.ValorDesconto > zero) {
        // The date changes the meaning of the amount: with one it is labelled as a value per day
        // up to that date, without one as a single discount. Interest below follows the same
        // pattern.
        if (t.DataDesconto.isValid()) {
            data("Desconto até     : ", t.DataDesconto);
            valor("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            valor("Valor desconto   : ", t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > zero) {
        if (t.DataMoraJuros.isValid()) {
            data("Juros a partir de: ", t.DataMoraJuros);
            valor("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            valor("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    if (t.ValorOutrosCreditos > zero)
        valor("Outros acréscimos: ", t.ValorOutrosCreditos);
    if (t.ValorIOF > zero)
        valor("Valor IOF        : ", t.ValorIOF);
    // Shown only once there is a credit date. The sum runs on raw integers, so no cents are lost
    // to rounding. A document of 1000.00 with 5.00 of collection cost, 50.00 of discount, 10.00 of
    // interest and 2.00 in ValorOutrasDespesas gives 953.00.
    if (t.DataCredito.isValid())
        valor("Valor do crédito : ",
              Currency::FromRaw(t.ValorDocumento.Raw() - t.ValorDespesaCobranca.Raw() - t.ValorAbatimento.Raw() -
                                t.ValorDesconto.Raw() + t.ValorMoraJuros.Raw() + t.ValorOutrosCreditos.Raw() -
                                t.ValorOutrasDespesas.Raw()));
    data("Protestar em     : ", t.DataProtesto);
    data("Baixar em        : ", t.DataBaixa);

    r.push_back("CEDENTE");
    cobBlocoPessoa(r, t.Cedente);
    // The code and its digit are tested together, so either one alone prints the line.
    if (!bo::EmBranco(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
        r.push_back(" Código cedente  : " + bo::Aparado(t.Cedente.CodigoCedente) + "-" +
                    bo::Aparado(t.Cedente.DigitoCodigoCedente));
    r.push_back("SACADO");
    cobBlocoPessoa(r, t.Sacado);

    std::string instrucoes;
    // The break goes before each instruction but the first, so the text neither starts nor ends
    // with one.
    for (std::size_t i = 0; i < t.Instrucoes.size(); ++i)
        instrucoes += (i ? "\n" : "") + t.Instrucoes[i];
    if (!bo::EmBranco(instrucoes)) {
        r.push_back("<INSTRUÇÕES>     :");
        // All instructions go in as a single entry with line breaks inside: three instructions
        // make one entry with two breaks. An entry of the report is therefore not always one
        // printed line.
        r.push_back(instrucoes);
    }
    r.emplace_back();
    r.push_back(cobLinhaSimples);
}

} // namespace

// Gives the report's wording for an occurrence, and some text for any value: one without a case,
// such as toRemessaAlterarNumeroControle, gets the default. A new occurrence needs its case here
// to be named in the report.
std::string TextoTipoOcorrencia(TTipoOcorrencia Ocorrencia)
{
    using O = TTipoOcorrencia;
    switch (Ocorrencia) {
    case O::toRemessaRegistrar: return "Registrar o título no banco";
    case O::toRemessaBaixar: return "Baixar o título no banco";
    case O::toRemessaDebitarEmConta: return "Debitar em conta";
    case O::toRemessaConcederAbatimento: return "Conceder abatimento";
    case O::toRemessaCancelarAbatimento: return "Cancelar abatimento";
    case O::toRemessaConcederDesconto: return "Conceder desconto";
    case O::toRemessaCancelarDesconto: return "Cancelar desconto";
    case O::toRemessaAlterarVencimento: return "Alterar vencimento";
    case O::toRemessaProtestar: return "Protestar o título";
    case O::toRemessaCancelarInstrucaoProtesto: return "Cancelar instrução de protesto";
    case O::toRemessaDispensarJuros: return "Dispensar juros";
    case O::toRemessaAlterarNomeEnderecoSacado: return "Alterar nome e endereço do sacado";
    case O::toRemessaOutrasOcorrencias: return "Outras ocorrências de remessa";
    case O::toRetornoRegistroConfirmado: return "Registro do título foi confirmado";
    case O::toRetornoRegistroRecusado: return "Registro do título foi recusado";
    case O::toRetornoComandoRecusado: return "Comando recusado";
    case O::toRetornoLiquidado: return "O título foi liquidado";
    case O::toRetornoBaixado: return "O título foi baixado";
    case O::toRetornoRecebimentoInstrucaoBaixar: return "Recebimento de instrução para baixar título";
    case O::toRetornoBaixaOuLiquidacaoEstornada: return "Baixa / liquidação estornada";
    case O::toRetornoTituloEmSer: return "Título em ser";
    case O::toRetornoRecebimentoInstrucaoConcederAbatimento: return "Recebimento de instrução para conceder abatimento";
    case O::toRetornoAbatimentoConcedido: return "Abatimento concedido";
    case O::toRetornoRecebimentoInstrucaoCancelarAbatimento: return "Recebimento de instrução para cancelar abatimento";
    case O::toRetornoAbatimentoCancelado: return "Abatimento cancelado";
    case O::toRetornoRecebimentoInstrucaoConcederDesconto: return "Recebimento de instrução para conceder desconto";
    case O::toRetornoDescontoConcedido: return "Desconto concedido";
    case O::toRetornoRecebimentoInstrucaoCancelarDesconto: return "Recebimento de instrução para cancelar desconto";
    case O::toRetornoDescontoCancelado: return "Desconto cancelado";
    case O::toRetornoRecebimentoInstrucaoAlterarDados: return "Recebimento de instrução para alterar dados";
    case O::toRetornoDadosAlterados: return "Dados alterados";
    case O::toRetornoRecebimentoInstrucaoAlterarVencimento: return "Recebimento de instrução para alterar vencimento";
    case O::toRetornoVencimentoAlterado: return "Vencimento alterado";
    case O::toRetornoRecebimentoInstrucaoProtestar: return "Recebimento de instrução para protestar título";
    case O::toRetornoProtestado: return "Título protestado";
    case O::toRetornoRecebimentoInstrucaoSustarProtesto: return "Recebimento de instrução para sustar protesto";
    case O::toRetornoProtestoSustado: return "Protesto sustado";
    case O::toRetornoDebitoEmConta: return "Debitado em conta";
    case O::toRetornoRecebimentoInstrucaoAlterarNomeSacado: return "Recebimento de instrução para alterar nome do sacado";
    case O::toRetornoNomeSacadoAlterado: return "Nome do sacado alterado";
    case O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return "Recebimento instrução para alterar endereço do sacado";
    case O::toRetornoEnderecoSacadoAlterado: return "Endereço do sacado alterado";
    case O::toRetornoEncaminhadoACartorio: return "Título encaminhado para cartório";
    case O::toRetornoRetiradoDeCartorio: return "Título retirado do cartório";
    case O::toRetornoRecebimentoInstrucaoDispensarJuros: return "Recebimento de instrucão para dispensar juros";
    case O::toRetornoJurosDispensados: return "Juros dispensados";
    case O::toRetornoManutencaoTituloVencido: return "Manutenção de título vencido";
    case O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return "Recebimento de instrução para alterar tipo de cobrança";
    case O::toRetornoTipoCobrancaAlterado: return "Tipo de cobrança alterado";
    case O::toRetornoDespesasProtesto: return "Despesas com protesto";
    case O::toRetornoDespesasSustacaoProtesto: return "Despesas com sustação de protesto";
    case O::toRetornoProtestoOuSustacaoEstornado: return "Protesto ou sustação estornado";
    case O::toRetornoDebitoTarifas: return "Débito de tarifas";
    case O::toRetornoOutrasOcorrencias: return "Outra ocorrência de retorno";
    default: return "Outra ocorrência não identificada";
    }
}

// Answers false when the bank's writer does, with the file untouched; other failures leave as
// exceptions.
bool TboCobranca::GerarRemessa()
{
    // Must stay first: the bank is taken from Titulos.Items(0) below.
    if (Titulos.Count() == 0)
        throw std::runtime_error("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    TboLinhas linhas;
    // A test remittance keeps its type; any other value, such as the tmRetorno left by an earlier
    // reading, becomes tmRemessa. This comes before the bank's writer, which receives the
    // collection itself.
    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    // Only the first title's bank picks the writer. That every title belongs to it is for the
    // writer to check, as the one for banks 341 and 653 does.
    if (!BancoGerarRemessa(Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), *this, linhas))
        return false;
    // Every record is built before the file is touched, and the file replaces the old one only
    // when it is whole.
    records::ArquivoRegistros arquivo(NomeArquivo, records::Gravacao::Parcial);
    for (const std::string& linha : linhas)
        arquivo.escreve(linha);
    // An exception in the loop skips this call, so an incomplete file is not put in the old one's
    // place.
    arquivo.fecha();
    return true;
}

// No receiver is set here, so TituloLido adds the titles to Titulos.
bool TboCobranca::LerRetorno()
{
    return LerArquivoRetorno();
}

// Hands each title to Recebe as it is read, and Titulos stays without them. Recebe must hold a
// callable: an empty std::function still gives a non-null pointer, and the call in TituloLido
// would throw std::bad_function_call.
bool TboCobranca::LerRetorno(const std::function<void(const TboTitulo&)>& Recebe)
{
    // Resets the pointer on every way out, exceptions included. Otherwise FRecebeLido would go on
    // pointing to a function that may no longer exist, and a later plain LerRetorno would call it.
    struct Recebedor {
        const std::function<void(const TboTitulo&)>*& destino;
        ~Recebedor() { destino = nullptr; }
    } recebedor{FRecebeLido};
    // Set after the guard exists, so there is no moment at which the pointer could be left behind.
    FRecebeLido = &Recebe;
    return LerArquivoRetorno();
}

// The one place that decides where a read title goes. The receiver gets a reference, so it must
// copy whatever it wants to keep after the call.
void TboCobranca::TituloLido(const TboTitulo& ATitulo)
{
    if (FRecebeLido)
        (*FRecebeLido)(ATitulo);
    else
        Titulos.Add(ATitulo);
}

bool TboCobranca::LerArquivoRetorno()
{
    // Cleared before any check, so a failed reading does not leave the titles of an earlier file.
    Titulos.Clear();
    std::error_code semArquivo;
    // With the error code, exists answers false instead of throwing, so a path that cannot be
    // examined is also reported as not found.
    if (!std::filesystem::exists(NomeArquivo, semArquivo))
        throw std::runtime_error("O arquivo " + NomeArquivo + " não foi localizado");
    TboLinhas linhas;
    {
        // The file's bytes go once its lines are taken: the bank's reader holds the lines alone.
        const records::ArquivoLido arquivo{std::filesystem::path(NomeArquivo)};
        // An empty file is refused; a short one goes to its bank's reader, which refuses it without
        // its trailer and reads no title from a header and a trailer.
        if (arquivo.quantidade() == 0)
            throw std::runtime_error("O retorno está vazio. Não há dados para processar");
        linhas.reserve(arquivo.quantidade());
        // Lines are numbered from 1, hence the inclusive upper limit.
        for (std::size_t n = 1; n <= arquivo.quantidade(); ++n)
            linhas.push_back(arquivo.linha(n));
    }

    // front() needs at least one line, which the refusal of an empty file above ensures.
    const bo::LinhaRetorno header(linhas.front());
    std::string codigoBanco;
    // The length of the first line alone chooses the layout, so it must be exactly 240 or 400.
    // LayoutArquivo is set before the content is tested and keeps its new value even when the file
    // is then refused.
    if (header.Tamanho() == 240) {
        LayoutArquivo = TLayoutArquivo::laCNAB240;
        // In CNAB 240 column 143 of the file header tells the direction, and 2 is a return; a
        // remittance read by mistake stops here.
        if (!header.Tem(143, "2"))
            throw std::runtime_error(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
        codigoBanco = header.Trecho(1, 3);
    } else if (header.Tamanho() == 400) {
        LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!header.Tem(1, "02RETORNO01COBRANCA"))
            throw std::runtime_error(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
        // The bank's code is in columns 77 to 79 here, but in the first three columns of a 240
        // file, so each branch takes its own.
        codigoBanco = header.Trecho(77, 79);
    } else {
        LayoutArquivo = TLayoutArquivo::laOutro;
        throw std::runtime_error(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    // Reached only with an accepted header, and set before the bank's reader receives the
    // collection; a refused file leaves the former type in place.
    TipoMovimento = TTipoMovimento::tmRetorno;
    return BancoLerRetorno(codigoBanco, *this, linhas);
}

TboLinhas TboCobranca::GerarRelatorio() const
{
    TboLinhas r;
    r.push_back(cobLinhaDupla);
    r.emplace_back();
    r.push_back("Nome do arquivo  : " + NomeArquivo);
    r.push_back("Número do arquivo: " + std::to_string(NumeroArquivo));
    // An invalid date gives an empty text, so the label stays with nothing after it, unlike the
    // dates in a title's block.
    r.push_back("Data do arquivo  : " + cobDataHoraTexto(DataArquivo));
    switch (LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: r.push_back("Layout do arquivo: CNAB240"); break;
    case TLayoutArquivo::laCNAB400: r.push_back("Layout do arquivo: CNAB400"); break;
    case TLayoutArquivo::laOutro: r.push_back("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case TTipoMovimento::tmRemessa: r.push_back("Tipo de movimento: Remessa"); break;
    case TTipoMovimento::tmRetorno: r.push_back("Tipo de movimento: Retorno"); break;
    case TTipoMovimento::tmRemessaTeste: r.push_back("Tipo de movimento: Remessa - Teste"); break;
    case TTipoMovimento::tmRetornoTeste: r.push_back("Tipo de movimento: Retorno - Teste"); break;
    case TTipoMovimento::tmOutro: r.push_back("Tipo de movimento: Outro"); break;
    }
    r.emplace_back();
    r.push_back(cobLinhaDupla);
    // Each block ends with its own rule, so nothing is added between titles; an empty collection
    // gives just the heading.
    for (int i = 0; i < Titulos.Count(); ++i)
        cobBlocoTitulo(r, Titulos.Items(i));
    return r;
}

} // namespace orbek
