/*
 * Lays out a freight bill and its cargo manifests as text at fixed rows and columns of a
 * TextPrinter. The bill prints from the current row of its dataset, with rural properties looked
 * up in the database; the manifests walk all rows of a dataset shaped by SqlRelatorioManifesto.
 * The matching Configura function has to set up the page first, since the printing functions set
 * no page size and their coordinates assume it. Field access goes through helpers that turn a
 * missing or null field into an empty text or 0.
 */
#include "invoicing/freight/frete_ctrc_impressao.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/display_format.h"

#include <QString>

namespace orbek {

namespace {

using textprint::Attributes;
using textprint::TextPrinter;

const Attributes kImpN{};
const Attributes kImpC12{textprint::comp12};
const Attributes kImpC17{textprint::comp17};
const Attributes kImpC20{textprint::comp20};

std::string impFormata(double v, const char* Mascara) {
    return report::formatFloat(v, QString::fromUtf8(Mascara)).toStdString();
}

// A column absent from the dataset gives the same empty text as a null one, so a renamed alias
// raises no error: its place on the paper just stays blank.
std::string impTexto(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asString() : std::string();
}

// Null and 0 look the same to the caller. Where they must differ, as for RESPONSAVEL_SEGURO, whose
// 0 means the sender, the field itself is tested instead.
double impNumero(db::DataSet& d, const char* Campo) {
    db::Field* f = d.FindField(Campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Characters (not bytes) Inicio..Inicio+Quantidade-1, from 1.
std::string impTrecho(const std::string& Texto, std::size_t Inicio, std::size_t Quantidade) {
    // Decoding first keeps an accented letter from being cut in the middle of its UTF-8 bytes.
    const std::u32string c = utf8::decodifica(Texto);
    // This guard is needed because substr throws when it starts beyond the end; a Quantidade that
    // runs past the end is merely shortened.
    if (Inicio < 1 || Inicio > c.size()) return {};
    return utf8::codifica(std::u32string_view(c).substr(Inicio - 1, Quantidade));
}

// Each line break (CR LF, or a CR or LF alone) becomes one blank.
std::string impSemQuebras(const std::string& t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' || t[i] == '\n') {
            r += ' ';
            // Skips the LF of a CR LF pair, so "A\r\nB" gives "A B" with one blank and not two.
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            r += t[i];
        }
    }
    return r;
}

// A text that ends at the column.
void impDireita(TextPrinter& P, int Linha, int Coluna, const std::string& Texto, Attributes A = {}) {
    const int n = static_cast<int>(utf8::comprimento(Texto));
    // A text of 7 characters ending at column 83 starts at 77. One too long for its column starts
    // at column 1 and runs past the intended end.
    P.ImpF(Linha, std::max(1, Coluna - n + 1), Texto, A);
}

const char* impResponsavelSeguro(double Papel) {
    // The cast drops decimals, and a role outside 0 to 5 gives an empty text, not an error.
    switch (static_cast<int>(Papel)) {
    case 0: return "REMETENTE";
    case 1: return "EXPEDIDOR";
    case 2: return "RECEBEDOR";
    case 3: return "DESTINATARIO";
    case 4: return "EMITENTE CTE";
    case 5: return "TOMADOR DO SERVICO";
    default: return "";
    }
}

std::string impMesMaiusculo(int Mes) {
    // Uppercasing through QString also raises accented letters, as in "março", which a
    // byte-by-byte toupper on UTF-8 would miss.
    return QString::fromStdString(NomeMesExtenso(Mes)).toUpper().toStdString();
}

} // namespace

namespace {
// Settings shared by both forms. At six lines per inch, the bill's 48 lines make 8 inches and the
// manifest's 51 make 8.5.
void impPagina(TextPrinter& P, int Linhas, int Colunas, textprint::Pitch Padrao) {
    P.setTamanhoQteLinhas(Linhas);
    P.setTamanhoQteColunas(Colunas);
    P.setTamanhoQteLPP(textprint::LinesPerInch::Seis);
    P.setFonteTamanhoPadrao(Padrao);
    P.setNumerodeCopias(1);
    P.setUsaGerenciadorImpr(true);
}
} // namespace

void ConfiguraImpressoraFrete(TextPrinter& P) {
    impPagina(P, 48, 100, textprint::Pitch::S10cpp);
    P.setTitle("Emissão dos Fretes");
}

void ConfiguraImpressoraManifesto(TextPrinter& P) {
    // The narrowest default pitch of the printer; every text names its own.
    impPagina(P, 51, 170, textprint::Pitch::S17cpp);
    // Set only for the manifest; the bill leaves the printer's preview setting as it finds it.
    P.setPreview(false);
}

// City and state each come from the postal code's city and fall back separately to the property's
// own columns. NULLIF turns a blank CNPJ into null so that the owner's CPF_CNPJ takes its place.
// The inner join means a property without its ENTIDADE row counts as not found.
std::optional<PropriedadeFrete> LePropriedadeRural(db::Database& Banco, double IdPropriedade) {
    db::Query q(Banco);
    AbreConsulta(q,
                 "SELECT P.DESCRICAO AS PROPRIEDADE, COALESCE(C.NOME, P.CIDADE) AS CIDADE, COALESCE(C.UF, P.UF) AS UF,"
                 " TRIM(COALESCE(P.ENDERECO, '') || ' ' || COALESCE(P.NUMERO, '')) AS ENDERECO,"
                 " COALESCE(P.INSCRICAO_PRODUTOR, '') AS INSCRICAO,"
                 " COALESCE(NULLIF(TRIM(P.CNPJ_PROPRIEDADE), ''), E.CPF_CNPJ) AS CPF"
                 " FROM ORBEK_PEC.PROPRIEDADE_RURAL P JOIN ORBEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE"
                 " LEFT JOIN ORBEK_FIN.CEP CP ON CP.CEP = P.CEP LEFT JOIN ORBEK_FIN.CIDADE C ON C.CODIGO_CIDADE = CP.CODIGO_CIDADE"
                 " WHERE P.ID_PROPRIEDADE_RURAL = :ID::double precision",
                 {{"ID", IdPropriedade}});
    if (q.IsEmpty()) return std::nullopt;
    return PropriedadeFrete{q["PROPRIEDADE"].asString(), q["CIDADE"].asString(), q["UF"].asString(),
                            q["ENDERECO"].asString(),    q["INSCRICAO"].asString(), q["CPF"].asString()};
}

// Joins the observation and the labelled extras into one running text for slicing. Line breaks
// become blanks first, as the slices are cut by character count alone. An extra whose field is
// blank is left out together with its label.
std::string BlocoObservacaoFrete(db::DataSet& Frete) {
    std::string t = impSemQuebras(impTexto(Frete, "OBSERVACAO"));
    const std::pair<const char*, const char*> extras[] = {{" RNTRC ", "NUMERO_RNTRC"},
                                                          {" SEGURADORA ", "SEGURADORA"},
                                                          {" APOLICE ", "NUMERO_APOLICE"},
                                                          {" AVERBACAO ", "AVERBACAO"}};
    for (const auto& [rotulo, campo] : extras)
        if (!AparaTexto(impTexto(Frete, campo)).empty()) t += rotulo + impSemQuebras(impTexto(Frete, campo));
    // The party responsible for the insurance is named only when there is an insurer. The null
    // test keeps an empty field from reading as 0 and printing "REMETENTE".
    if (!AparaTexto(impTexto(Frete, "SEGURADORA")).empty()) {
        db::Field* f = Frete.FindField("RESPONSAVEL_SEGURO");
        t += std::string(" RESPONSAVEL SEGURO ") +
             (f && !f->isNull() ? impResponsavelSeguro(f->asFloat()) : "");
    }
    return AparaTexto(JuntaLinhas(t));
}

// Always returns seven slices, the later ones empty for a short text. The first takes characters 1
// to 54, and the other six take 56 each, starting at 55, 111, 167, 223, 279 and 335. Text after
// character 390 is not printed.
std::vector<std::string> FatiasObservacaoFrete(const std::string& Bloco) {
    std::vector<std::string> fatias{impTrecho(Bloco, 1, 54)};
    for (std::size_t inicio = 55; inicio <= 335; inicio += 56)
        fatias.push_back(impTrecho(Bloco, inicio, 56));
    return fatias;
}

// Prints the row F stands on without moving it. Banco is used only when a party is flagged as a
// rural property.
void ImprimeFreteCTRC(TextPrinter& P, db::DataSet& F, db::Database& Banco, const std::string& CidadeEmpresa) {
    const std::string numeroCtrc = impFormata(impNumero(F, "NUMERO_CTRC"), "000000");
    P.ImpF(3, 77, numeroCtrc, kImpN);
    P.ImpF(6, 79, impTexto(F, "CODIGO_FRETE"), kImpN);
    P.ImpF(7, 57, CidadeEmpresa, kImpN);
    {
        db::Field* d = F.FindField("DATA_EMISSAO");
        // Without an issue date the three date places stay blank.
        if (d && !d->isNull()) {
            const db::DateTime data = d->asDateTime();
            P.ImpF(7, 74, impFormata(data.day(), "00"), kImpN);
            P.ImpF(7, 78, impFormata(data.month(), "00"), kImpN);
            P.ImpF(7, 81, impFormata(data.year(), "0000"), kImpN);
        }
    }
    const bool propRemetente = impNumero(F, "PROPRIEDADE_RURAL_REMETENTE") == 1;
    const bool propDestinatario = impNumero(F, "PROPRIEDADE_RURAL_DESTINATARIO") == 1;
    const std::optional<PropriedadeFrete> remetente =
        propRemetente ? LePropriedadeRural(Banco, impNumero(F, "ID_PROPRIEDADE_REMETENTE")) : std::nullopt;
    const std::optional<PropriedadeFrete> destinatario =
        propDestinatario ? LePropriedadeRural(Banco, impNumero(F, "ID_PROPRIEDADE_DESTINATARIO")) : std::nullopt;
    // Stands in for a flagged property that is not found, so its places print blank instead of
    // falling back to the party's own address. It must outlive the references bound to it below.
    const PropriedadeFrete vazia;

    P.ImpF(9, 13, impTexto(F, "NOME_REMETENTE"), kImpN);
    if (propRemetente) {
        const PropriedadeFrete& p = remetente ? *remetente : vazia;
        P.ImpF(10, 13, p.Propriedade, kImpN);
        P.ImpF(11, 13, p.Cidade, kImpN);
        P.ImpF(11, 65, p.UF, kImpN);
        P.ImpF(12, 13, p.CPF, kImpN);
        P.ImpF(12, 61, p.Inscricao, kImpN);
    } else {
        P.ImpF(10, 13, impTexto(F, "END_REMETENTE"), kImpN);
        P.ImpF(11, 13, impTexto(F, "CID_REMETENTE"), kImpN);
        P.ImpF(11, 65, impTexto(F, "UF_REMETENTE"), kImpN);
        P.ImpF(12, 13, impTexto(F, "CPF_CNPJ_REMETENTE"), kImpN);
        P.ImpF(12, 61, impTexto(F, "RG_INSC_REMETENTE"), kImpN);
    }

    P.ImpF(14, 13, impTexto(F, "NOME_DESTINATARIO"), kImpN);
    const PropriedadeFrete& pd = destinatario ? *destinatario : vazia;
    // Picks a recipient line in order: the text typed on the bill, then the property's value if
    // the flag is set, otherwise the registered one. For a property, its name takes the address
    // row. The tax number and registration below have no typed version and skip this choice.
    const auto digitado = [&](const char* Campo, const std::string& SemPropriedade, const std::string& DaPropriedade) {
        const std::string v = impTexto(F, Campo);
        if (!AparaTexto(v).empty()) return v;
        return propDestinatario ? DaPropriedade : SemPropriedade;
    };
    P.ImpF(15, 13, digitado("ENDERECO_DESTINATARIO", impTexto(F, "END_DESTIN"), pd.Propriedade), kImpN);
    P.ImpF(16, 13, digitado("CIDADE_DESTINATARIO", impTexto(F, "CID_DESTIN"), pd.Cidade), kImpN);
    P.ImpF(16, 65, digitado("UF_DESTINATARIO", impTexto(F, "UF_DESTIN"), pd.UF), kImpN);
    P.ImpF(17, 13, propDestinatario ? pd.CPF : impTexto(F, "CPF_CNPJ_DESTINATARIO"), kImpN);
    P.ImpF(17, 61, propDestinatario ? pd.Inscricao : impTexto(F, "RG_INSC_DESTINATARIO"), kImpN);

    P.ImpF(19, 8, impTrecho(impTexto(F, "NOME_CONSIGNATARIO"), 1, 48), kImpC17);
    P.ImpF(20, 8, impTrecho(impTexto(F, "ENDERECO_CONSIGNATARIO"), 1, 48), kImpC17);
    P.ImpF(21, 8, impTrecho(impTexto(F, "CIDADE_CONSIGNATARIO") + " - " + impTexto(F, "UF_CONSIGNATARIO"), 1, 48), kImpC17);
    // The X goes to column 15 for payer 0 and to column 26 for every other value; an empty
    // QUEMPAGA reads as 0.
    P.ImpF(22, impNumero(F, "QUEMPAGA") == 0 ? 15 : 26, "X", kImpN);
    if (!AparaTexto(impTexto(F, "CPF_CNPJ_CONSIGNATARIO")).empty()) {
        std::string t = "CNPJ:" + impTexto(F, "CPF_CNPJ_CONSIGNATARIO");
        // The state registration appears only beside a tax number, never alone.
        if (!AparaTexto(impTexto(F, "RG_INSC_CONSIGNATARIO")).empty()) t += " I.E.:" + impTexto(F, "RG_INSC_CONSIGNATARIO");
        P.ImpF(23, 18, t, kImpC17);
    }
    P.ImpF(23, 77, numeroCtrc, kImpN);

    P.ImpF(27, 5, impTexto(F, "DESCRICAO_NATUREZA"), kImpN);
    P.ImpF(27, 20, impFormata(impNumero(F, "QTDE_VOLUMES"), "0"), kImpN);
    P.ImpF(27, 29, impTexto(F, "ESPECIE"), kImpN);
    P.ImpF(27, 47, impFormata(impNumero(F, "PESO_FATURA"), "0.00"), kImpN);
    P.ImpF(27, 57, impTexto(F, "M3_LITROS"), kImpN);
    P.ImpF(27, 62, impFormata(impNumero(F, "NOTA_SAIDA_TRANSPORTADA"), "000000"), kImpN);
    impDireita(P, 27, 83, impFormata(impNumero(F, "TOTAL_FATURA"), "0.00"), kImpN);

    P.ImpF(31, 5, impTexto(F, "MARCA_VEICULO"), kImpN);
    P.ImpF(31, 25, impTexto(F, "PLACA"), kImpN);
    impDireita(P, 31, 55, impTexto(F, "CIDADE_PLACA"), kImpN);
    impDireita(P, 31, 79, impTexto(F, "UF_PLACA"), kImpN);

    // An empty amount prints as 0.00, since impNumero reads null as 0.
    const auto valor = [&](const char* Campo, const char* Mascara = "0.00") {
        return AparaTexto(impFormata(impNumero(F, Campo), Mascara));
    };
    P.ImpF(35, 5, valor("PESO_FRETE"), kImpC17);
    P.ImpF(35, 16, valor("VALOR_SUBTOTAL"), kImpN);
    P.ImpF(35, 26, valor("VALOR_SEC_CAT"), kImpC17);
    P.ImpF(35, 29, valor("VALOR_DESPESAS"), kImpC17);
    P.ImpF(35, 32, valor("VALOR_PEDAGIO"), kImpC17);
    P.ImpF(35, 35, valor("VALOR_OUTROS"), kImpC17);
    P.ImpF(35, 44, valor("VALOR_TOTAL"), kImpN);
    // Without a rate above 0, the base, rate and ICMS places stay blank rather than showing zeros.
    if (impNumero(F, "ALIQUOTA") > 0) {
        P.ImpF(35, 59, valor("BASE_CALCULO"), kImpN);
        P.ImpF(35, 68, valor("ALIQUOTA", "0.0"), kImpN);
        P.ImpF(35, 79, valor("VALOR_ICMS"), kImpN);
    }
    P.ImpF(38, 6, impTexto(F, "CIDADE_COLETA"), kImpN);
    P.ImpF(38, 46, impTexto(F, "CIDADE_ENTREGA"), kImpN);

    const std::vector<std::string> fatias = FatiasObservacaoFrete(BlocoObservacaoFrete(F));
    // Indexing slice 0 is valid even for an empty block because the slice count is fixed. It
    // starts two columns to the right of the others, which fill rows 41 to 46, within the page's
    // 48 lines.
    P.ImpF(40, 59, fatias[0], kImpC20);
    for (std::size_t i = 1; i < fatias.size(); ++i)
        P.ImpF(40 + static_cast<int>(i), 57, fatias[i], kImpC20);
}

// The aliases are the contract with ImprimeManifestosFrete, which reads them by name. A manifest
// without items yields no row, while a note lacking its client or company row still prints, with
// those names blank. The item id comes last in the order to settle ties.
std::string SqlRelatorioManifesto() {
    return "SELECT F.NUMERO_CTRC, 'U' AS SERIE_CONHECIMENTO, NS.NOTA_SAIDA, NS.SERIE AS SERIE_NOTA, NS.VALOR_TOTAL,"
           " F.PLACA, M.NUMERO_MANIFESTO, M.OBSERVACAO, CL.NOME_CLIENTE AS CLIENTE,"
           " E.RAZAO_SOCIAL AS EMPRESA, E.MUNICIPIO AS CIDADE_EMPRESA"
           " FROM ORBEK_PEC.MANIFESTO_CARGA M"
           " JOIN ORBEK_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC"
           " JOIN ORBEK_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA"
           " JOIN ORBEK_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
           " LEFT JOIN ORBEK_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
           " LEFT JOIN ORBEK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
           " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC::double precision"
           " ORDER BY NS.NOTA_SAIDA, M.NUMERO_MANIFESTO, I.ID_ITEM_MANIFESTO_CARGA";
}

// Prints one line per row of R, which it moves to the end. The date parts are formatted once, so
// the header and footer of every page agree.
void ImprimeManifestosFrete(TextPrinter& P, db::DataSet& R, const std::string& CidadeEmpresa,
                            const db::DateTime& Data) {
    const std::string dia = impFormata(Data.day(), "00");
    const std::string mes = impMesMaiusculo(Data.month());
    const std::string ano = impFormata(Data.year(), "0000");
    const auto cabecalho = [&] {
        P.ImpF(1, 1, " ", kImpC12);
        P.ImpF(3, 60, "PLACA:", kImpC17);
        P.ImpF(3, 68, impTexto(R, "PLACA"), kImpC17);
        P.ImpF(4, 123, CidadeEmpresa, kImpC17);
        P.ImpF(4, 151, impFormata(impNumero(R, "NUMERO_MANIFESTO"), "000000"), kImpC12);
        P.ImpF(5, 122, dia, kImpC17);
        P.ImpF(5, 125, "DE", kImpC17);
        P.ImpF(5, 128, mes, kImpC17);
        P.ImpF(5, 141, "DE", kImpC17);
        P.ImpF(5, 144, ano, kImpC17);
    };
    // Held outside the dataset because the footer prints after R has moved on; it therefore shows
    // the remark of the page's last printed row.
    std::string observacao;
    const auto rodape = [&] {
        P.ImpF(45, 2, observacao, kImpC17);
        P.ImpF(45, 114, CidadeEmpresa, kImpC17);
        P.ImpF(45, 131, " / ", kImpC17);
        P.ImpF(45, 134, dia, kImpC17);
        P.ImpF(45, 137, "DE", kImpC17);
        P.ImpF(45, 140, mes, kImpC17);
        P.ImpF(45, 150, "DE", kImpC17);
        P.ImpF(45, 153, ano, kImpC17);
    };
    R.First();
    // An empty dataset prints nothing, not even a header.
    if (R.Eof()) return;
    int linha = 9;
    // The header waits until a row is about to print, because the plate and manifest number come
    // from the row that opens the page.
    bool cabecalhoPendente = true;
    while (!R.Eof()) {
        if (cabecalhoPendente) {
            cabecalho();
            cabecalhoPendente = false;
        }
        P.ImpF(linha, 2, impFormata(impNumero(R, "NUMERO_CTRC"), "0"), kImpC17);
        P.ImpF(linha, 17, impTexto(R, "SERIE_CONHECIMENTO"), kImpC17);
        P.ImpF(linha, 25, impFormata(impNumero(R, "NOTA_SAIDA"), "0"), kImpC17);
        P.ImpF(linha, 39, impTexto(R, "SERIE_NOTA"), kImpC17);
        impDireita(P, linha, 58, impFormata(impNumero(R, "VALOR_TOTAL"), "0.00"), kImpC17);
        P.ImpF(linha, 65, impTexto(R, "EMPRESA"), kImpC17);
        P.ImpF(linha, 115, impTexto(R, "CLIENTE"), kImpC17);
        // Must be saved before Next, or the footer would take the following row's remark.
        observacao = impTexto(R, "OBSERVACAO");
        R.Next();
        ++linha;
        // Rows 9 to 41 hold 33 notes. With 34, the footer closes the first page and the last note
        // goes to row 9 of a second one; with exactly 33, no new page is started.
        if (linha > 41) {
            rodape();
            if (!R.Eof()) {
                P.Novapagina();
                linha = 9;
                cabecalhoPendente = true;
            }
        }
    }
    // Closes a partly filled last page. When the last note fell on row 41, linha is 42 and the
    // footer was already printed inside the loop.
    if (linha <= 41) rodape();
}

} // namespace orbek
