// The printed outputs of the cheque screen: fronts (with the write-back of number and payee to the
// bank movements), backs, copies, the issued-cheques list and the receipt print form.
#include "banking/printing/cheque_texto.h"
#include "banking/printing/u_impressao_cheque_berdoma.h"
#include "banking/printing/u_impressao_cheque_berdoma_numero.h"
#include "banking/printing/u_rel_cheque_emitido.h"
#include "banking/printing/u_relatorio_recibo.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/records/encoding.h"
#include "platform/ui/text.h"

#include <QPointer>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace orbek {

namespace {

// The bank's cheque form, from the bank register.
struct FormularioCheque {
    int linhas = 0, largura = 0, cheques = 0;
    bool oitavos = false;
    int linhaValor = 0, colunaValor = 0, linhaExtenso1 = 0, colunaExtenso1 = 0, linhaExtenso2 = 0, colunaExtenso2 = 0;
    int linhaNominal = 0, colunaNominal = 0, linhaData = 0, colunaData = 0, linhaAno = 0, colunaAno = 0;
};

int inteiroDe(const db::Query& q, const char* campo) {
    return static_cast<int>(std::lround(q[campo].asFloat()));
}

// The form of the screen's bank; a bank without a usable form is refused before a job starts.
FormularioCheque formularioDoBanco(db::Query& bancos, int codigoBanco, bool frente) {
    if (!bancos.Active()) bancos.Open();
    if (!bancos.Locate("CODIGO_BANCO", db::Value(static_cast<double>(codigoBanco))))
        throw Refusal("Banco Inexistente !");
    FormularioCheque f;
    f.linhas = inteiroDe(bancos, "QUANTIDADE_LINHAS");
    f.largura = inteiroDe(bancos, "LARGURA");
    f.cheques = inteiroDe(bancos, "QUANTIDADE_CHEQUES");
    f.oitavos = inteiroDe(bancos, "IMPRESSAO_OITAVOS") == 1;
    f.linhaValor = inteiroDe(bancos, "LINHA_VALOR");
    f.colunaValor = inteiroDe(bancos, "COLUNA_VALOR");
    f.linhaExtenso1 = inteiroDe(bancos, "LINHA_EXTENSO1");
    f.colunaExtenso1 = inteiroDe(bancos, "COLUNA_EXTENSO1");
    f.linhaExtenso2 = inteiroDe(bancos, "LINHA_EXTENSO2");
    f.colunaExtenso2 = inteiroDe(bancos, "COLUNA_EXTENSO2");
    f.linhaNominal = inteiroDe(bancos, "LINHA_NOMINAL");
    f.colunaNominal = inteiroDe(bancos, "COLUNA_NOMINAL");
    f.linhaData = inteiroDe(bancos, "LINHA_DATA");
    f.colunaData = inteiroDe(bancos, "COLUNA_DATA");
    f.linhaAno = inteiroDe(bancos, "LINHA_ANO");
    f.colunaAno = inteiroDe(bancos, "COLUNA_ANO");
    bool ok = f.linhas >= 1 && f.largura >= 1 && f.cheques >= 1 && f.linhaExtenso1 >= 1;
    if (frente) {
        for (int v : {f.linhaValor, f.colunaValor, f.colunaExtenso1, f.linhaExtenso2, f.colunaExtenso2, f.linhaNominal,
                      f.colunaNominal, f.linhaData, f.colunaData, f.linhaAno, f.colunaAno})
            ok = ok && v >= 1;
    }
    if (!ok)
        throw Refusal("O formulário de cheque do banco " + std::to_string(codigoBanco) +
                      " não está configurado (linhas, largura, cheques por linha e posições no cadastro do banco).");
    return f;
}

void preparaImpressora(textprint::TextPrinter& p, const FormularioCheque& f, bool espacamento) {
    if (espacamento) p.setTamanhoQteLPP(f.oitavos ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis);
    p.setTamanhoQteColunas(f.largura * f.cheques);
    p.setTamanhoQteLinhas(f.linhas);
    p.setFonteTamanhoPadrao(textprint::Pitch::S10cpp);
}

// A dialog made for one showing, freed however the showing ends.
template <class T>
struct LiberaDialogo {
    QPointer<T>& d;
    ~LiberaDialogo() {
        if (d) d->Free();
    }
};

// The job is released however the print ends.
struct FechaImpressora {
    textprint::TextPrinter& p;
    ~FechaImpressora() { p.Fechar(); }
};


std::string maiusculas(const std::string& texto) {
    std::u32string c = utf8::decodifica(texto);
    records::maiusculasTodas(c);
    return utf8::codifica(c);
}

// The account's listed cheques (IMPRIME 1), in the list's order.
void abreListaConta(db::Query& q, int conta) {
    q.SQL().Clear();
    q.SQL().Add("select sequencial_movimento_bancario, valor from work_cheque");
    q.SQL().Add(" where imprime = 1 and sequencial_conta_corrente = :conta");
    q.SQL().Add(" order by documento, nominal, sequencial_movimento_bancario");
    q.ParamByName("conta").setValue(conta);
    q.Open();
}

// A number of a date with leading zeros.
std::string digitos(int n, std::size_t largura) {
    std::string t = std::to_string(n);
    return t.size() >= largura ? t : std::string(largura - t.size(), '0') + t;
}

// A date as the copy shows it, "dd/mm/yyyy".
std::string dataCopia(const db::DateTime& d) {
    return digitos(d.day(), 2) + "/" + digitos(d.month(), 2) + "/" + digitos(d.year(), 4);
}

} // namespace

// ---- Fronts ----

void TF_Impressao_Cheque_Berdoma::Imprime_Cheque(QObject*) {
    numero_cheque = inteiro(RedivaSpinEdit3);
    const FormularioCheque f = formularioDoBanco(TB_Banco, inteiro(RedivaSpinEdit1), true);
    AbreQ_Cheque();
    if (Q_Cheque.IsEmpty()) return;

    db::Query cidade;
    cidade.SQL().Add("select municipio from orbek_fis.empresa where codigo_empresa = :empresa");
    cidade.ParamByName("empresa").setValue(EmpresaAtual());
    cidade.Open();
    const std::string municipio = cidade.IsEmpty() ? std::string() : cidade["MUNICIPIO"].asString();

    db::Query Q_Parametros;
    Q_Parametros.SQL().Add("select p.imprimir_valor_extenso");
    Q_Parametros.SQL().Add("  from orbek_fin.movimento_bancario m");
    Q_Parametros.SQL().Add("  join orbek_fin.parametros p on p.codigo_empresa = m.codigo_empresa");
    Q_Parametros.SQL().Add(" where m.sequencial_movimento_bancario = :SEQUENCIAL_MOVIMENTO_BANCARIO");
    db::Query Q_Update_Movimento;
    Q_Update_Movimento.SQL().Add("update orbek_fin.movimento_bancario set documento = :doc, nominal = :nome");
    Q_Update_Movimento.SQL().Add(" where sequencial_movimento_bancario = :sequencial");

    // Number and payee are written inside the print's own unit, kept only once the job went to
    // the printer: a failure or a cancelled set-up numbers no movement.
    // The write-back of one print: undone unless the job went to the printer.
    db::UnidadeTransacao gravacao(db::databaseByAlias(db::kDataBaseAlias), "impressao_cheque");
    preparaImpressora(RDprint1, f, true);
    RDprint1.Abrir();
    FechaImpressora fecha{RDprint1};

    int k = 0;
    bool novaPagina = false;
    for (Q_Cheque.First(); !Q_Cheque.Eof(); Q_Cheque.Next()) {
        const int deslocamento = f.largura * k;
        if (novaPagina) RDprint1.Novapagina();
        const double movimento = Q_Cheque["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat();
        Q_Parametros.Close();
        Q_Parametros.ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").setValue(movimento);
        Q_Parametros.Open();
        const bool comValor = !Q_Parametros.IsEmpty() && inteiroDe(Q_Parametros, "IMPRIMIR_VALOR_EXTENSO") != 0;

        const double valor = Q_Cheque["VALOR"].asFloat();
        const std::string valorTexto = ValorCheque(valor);
        RDprint1.Imp(f.linhaValor, f.colunaValor + deslocamento, "(" + valorTexto + ")");
        const auto [extenso1, extenso2] = LinhasExtensoCheque(maiusculas(Extenso1.Valor(valor)), valorTexto, comValor);
        RDprint1.Imp(f.linhaExtenso1, f.colunaExtenso1 + deslocamento, extenso1);
        RDprint1.Imp(f.linhaExtenso2, f.colunaExtenso2 + deslocamento, extenso2);
        const std::string nominal = Q_Cheque["NOMINAL"].asString();
        RDprint1.Imp(f.linhaNominal, f.colunaNominal + deslocamento, NominalCheque(nominal));
        const db::DateTime data = Q_Cheque["DATA"].asDateTime();
        RDprint1.Imp(f.linhaData, f.colunaData + deslocamento,
                     municipio + ", " + digitos(data.day(), 2) + "    " + NomeMesExtenso(data.month()));
        RDprint1.Imp(f.linhaAno, f.colunaAno + deslocamento, std::to_string(data.year()));

        ++k;
        novaPagina = k == f.cheques;
        if (novaPagina) k = 0;

        const std::string documento = std::to_string(std::llround(numero_cheque));
        Q_Update_Movimento.ParamByName("doc").setAsString(documento);
        Q_Update_Movimento.ParamByName("nome").setAsString(nominal);
        Q_Update_Movimento.ParamByName("sequencial").setValue(movimento);
        Q_Update_Movimento.ExecSQL();
        if (Q_Update_Movimento.RowsAffected() != 1)
            throw Refusal("O movimento bancário " + std::to_string(std::llround(movimento)) +
                          " do cheque " + documento + " não existe mais; nenhum cheque foi impresso.");
        numero_cheque += 1;
    }

    if (RDprint1.Setup(this)) gravacao.Confirma();
}

// ---- Backs ----

void TF_Impressao_Cheque_Berdoma::Impressao_Verso(QObject*) {
    const FormularioCheque f = formularioDoBanco(TB_Banco, inteiro(RedivaSpinEdit1), false);
    db::Query lista;
    abreListaConta(lista, seq_conta);

    db::Query Q_Impressao_Verso;
    Q_Impressao_Verso.SQL().Add("select trim(t.numero_titulo) numero_titulo, trim(t.numero_titulo_banco) numero_titulo_banco,");
    Q_Impressao_Verso.SQL().Add("       trim(e.codigo_especie) codigo_especie");
    Q_Impressao_Verso.SQL().Add("  from orbek_fin.pagamento_titulo p");
    Q_Impressao_Verso.SQL().Add("  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar");
    Q_Impressao_Verso.SQL().Add("  join orbek_fin.movimento_bancario m on m.id_movimento_bancario = p.id_movimento_bancario");
    Q_Impressao_Verso.SQL().Add("  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo");
    Q_Impressao_Verso.SQL().Add(" where m.sequencial_movimento_bancario = :seq");
    Q_Impressao_Verso.SQL().Add(" order by m.documento, p.sequencial_pagamento_titulo");

    preparaImpressora(RDprint1, f, false);
    RDprint1.Abrir();
    FechaImpressora fecha{RDprint1};

    int i = 0;
    bool novaPagina = false;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        Q_Impressao_Verso.Close();
        Q_Impressao_Verso.ParamByName("seq").setValue(lista["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat());
        Q_Impressao_Verso.Open();
        if (Q_Impressao_Verso.IsEmpty()) continue;  // no titles: no back, the slot stays free
        std::vector<TituloVersoCheque> titulos;
        for (Q_Impressao_Verso.First(); !Q_Impressao_Verso.Eof(); Q_Impressao_Verso.Next()) {
            std::string banco = Q_Impressao_Verso["NUMERO_TITULO_BANCO"].asString();
            if (banco.empty()) banco = "-";  // no bank number: the title's own
            titulos.push_back({Q_Impressao_Verso["CODIGO_ESPECIE"].asString(), banco,
                               Q_Impressao_Verso["NUMERO_TITULO"].asString()});
        }
        const std::u32string texto = utf8::decodifica(ListaVersoCheque(titulos));

        if (novaPagina) RDprint1.Novapagina();
        const int coluna = i * f.largura + 5;
        const int linha = f.linhaExtenso1;
        RDprint1.Imp(linha, coluna, "Este cheque destina-se ao pagamento de: ");
        RDprint1.Imp(linha, coluna + 41, utf8::codifica(texto.substr(0, 20)));
        for (int parte = 0; parte < 5 && texto.size() > 20 + 60 * static_cast<std::size_t>(parte); ++parte)
            RDprint1.Imp(linha + 1 + parte, coluna, utf8::codifica(texto.substr(20 + 60 * static_cast<std::size_t>(parte), 60)));

        if (i + 1 == f.cheques) {
            i = 0;
            novaPagina = true;
        } else {
            ++i;
            novaPagina = false;
        }
    }
    try {
        RDprint1.Setup(this);
    } catch (const textprint::TextPrintError& e) {
        // Said as a refusal, so the print run shows it and still takes its cheques out of the list.
        throw Refusal(std::string("O verso dos cheques não chegou à impressora: ") + e.what());
    }
}

// ---- Copies ----

void TF_Impressao_Cheque_Berdoma::SpeedButton1Click(QObject*) {
    QPointer<TF_Impressao_Cheque_Berdoma_Numero> dialogo(ui::create<TF_Impressao_Cheque_Berdoma_Numero>(this));
    LiberaDialogo<TF_Impressao_Cheque_Berdoma_Numero> libera{dialogo};
    F_Impressao_Cheque_Berdoma_Numero = dialogo.data();
    if (dialogo->ShowModal() != ui::mrOk) return;
    int n = dialogo->Numero();
    inicial_copia = n;

    db::Query lista;
    abreListaConta(lista, seq_conta);
    db::Query Q_Impressao;
    Q_Impressao.SQL().Add("select m.codigo_especie_movimento, m.data, rpad(coalesce(t.numero_titulo, ''), 10) numero_titulo,");
    Q_Impressao.SQL().Add("       t.codigo_fornecedor,");
    Q_Impressao.SQL().Add("       rpad(coalesce(orbek_fin.descricao_titulo(t.sequencial_titulo_pagar), ''), 40) razao_social,");
    Q_Impressao.SQL().Add("       m.nominal, p.valor_liquido, b.nome_banco, s.codigo_especie, m.documento");
    Q_Impressao.SQL().Add("  from orbek_fin.pagamento_titulo p");
    Q_Impressao.SQL().Add("  join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = p.sequencial_titulo_pagar");
    Q_Impressao.SQL().Add("  join orbek_fin.movimento_bancario m on m.id_movimento_bancario = p.id_movimento_bancario");
    Q_Impressao.SQL().Add("  left join orbek_fin.especie_titulo s on s.sequencial_especie_titulo = t.sequencial_especie_titulo");
    Q_Impressao.SQL().Add("  left join orbek_fin.conta_corrente c on c.sequencial_conta_corrente = m.sequencial_conta_corrente");
    Q_Impressao.SQL().Add("  left join orbek_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia");
    Q_Impressao.SQL().Add("  left join orbek_fin.banco b on b.codigo_banco = a.codigo_banco");
    Q_Impressao.SQL().Add(" where m.sequencial_movimento_bancario = :seq");
    Q_Impressao.SQL().Add("union all");
    Q_Impressao.SQL().Add("select m.codigo_especie_movimento, m.data, ' -        ', 0,");
    Q_Impressao.SQL().Add("       rpad(coalesce(e.descricao, ''), 38), m.nominal, m.valor,");
    Q_Impressao.SQL().Add("       (select nome_banco from orbek_fin.banco where codigo_banco = :codigo_banco), '-', m.documento");
    Q_Impressao.SQL().Add("  from orbek_fin.movimento_bancario m");
    Q_Impressao.SQL().Add("  left join orbek_ger.empenho e on e.codigo_empenho = m.codigo_empenho");
    Q_Impressao.SQL().Add(" where m.sequencial_movimento_bancario = :seq and m.codigo_especie_movimento = 'CHE'");
    Q_Impressao.SQL().Add("   and not exists (select 1 from orbek_fin.pagamento_titulo p");
    Q_Impressao.SQL().Add("                    where p.id_movimento_bancario = m.id_movimento_bancario)");
    Q_Impressao.SQL().Add(" order by 10");

    std::vector<std::string> linhas;
    bool primeira = true;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        Q_Impressao.Close();
        Q_Impressao.ParamByName("seq").setValue(lista["SEQUENCIAL_MOVIMENTO_BANCARIO"].asFloat());
        Q_Impressao.ParamByName("codigo_banco").setValue(inteiro(RedivaSpinEdit1));
        Q_Impressao.Open();
        if (Q_Impressao.IsEmpty()) continue;  // no copy, no copy number used
        if (!primeira) ++n;
        primeira = false;

        CopiaCheque c;
        c.Numero = n;
        c.NomeBanco = Q_Impressao["NOME_BANCO"].asString();
        c.Agencia = Edit1->Text().toStdString();
        c.Data = dataCopia(Q_Impressao["DATA"].asDateTime());
        c.Documento = Q_Impressao["DOCUMENTO"].asString();
        c.Nominal = Q_Impressao["NOMINAL"].asString();
        c.Valor = lista["VALOR"].asFloat();
        c.Extenso = maiusculas(Extenso1.Valor(c.Valor));
        for (Q_Impressao.First(); !Q_Impressao.Eof(); Q_Impressao.Next())
            c.Titulos.push_back({Q_Impressao["CODIGO_ESPECIE"].asString(), Q_Impressao["NUMERO_TITULO"].asString(),
                                 Q_Impressao["RAZAO_SOCIAL"].asString(), Q_Impressao["VALOR_LIQUIDO"].asFloat()});
        const std::vector<std::string> copia = LinhasCopiaCheque(c);
        linhas.insert(linhas.end(), copia.begin(), copia.end());
    }

    // The file is written whole, then read back by the text printer's raw output: no command
    // line is built, so its name never reaches one.
    const std::string arquivo = "Cheque.txt";
    const std::string bytes = ArquivoCopiasCheque(linhas);
    // Payees and amounts: written new and owner-only, and put in place by a rename.
    try {
        GravaArquivoPrivado(arquivo, bytes);
    } catch (const std::runtime_error& e) {
        throw Refusal(e.what());
    }
    if (bytes.empty()) return;
    std::string fila = RDprint1.queue();
    if (fila.empty()) fila = textprint::spooler().defaultQueue();
    try {
        textprint::spoolRawFile({fila, 1, "Copias de cheques"}, arquivo);
    } catch (const textprint::TextPrintError& e) {
        throw Refusal(std::string("As cópias foram gravadas em Cheque.txt, mas não chegaram à impressora: ") + e.what());
    }
}

// ---- Reports ----

void TF_Impressao_Cheque_Berdoma::RelacaoChequesEmitidos(const QString& movimentos) {
    TF_Rel_Cheque_Emitido relacao;
    relacao.AbreRelacao(movimentos);
    relacao.TamanhoFonte(8);
    relacao.Visualiza(Edit2->Text());
}

void TF_Impressao_Cheque_Berdoma::ReciboCheques() {
    QPointer<TF_Relatorio_Recibo> dialogo(ui::create<TF_Relatorio_Recibo>(this));
    LiberaDialogo<TF_Relatorio_Recibo> libera{dialogo};
    F_Relatorio_Recibo = dialogo.data();
    dialogo->ShowModal();
}

} // namespace orbek
