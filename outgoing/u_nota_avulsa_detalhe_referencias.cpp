// The "Documentos Referenciados" and "Container" tabs of the stand-alone note record form: the
// note's referenced documents (electronic notes of this system or a third party's key, whose
// model, series and number are read from the key) with add and delete, and its containers with
// their defaults and checks. Both deletes are single statements of their own: the note is saved
// first, so the rows always refer to a stored note.
#include "outgoing/u_nota_avulsa_detalhe.h"

#include "forms/u_pesquisa_global2.h"
#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "outgoing/u_nota_avulsa_detalhe_container.h"
#include "outgoing/u_nota_avulsa_detalhe_documentos_referenciados.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;
using campos_nota::numero;
using campos_nota::vazio;

// A third party's key gives model (21-22), series (23-25) and number (26-34) only at 44 characters.
const char* const kSqlDocumentosNota =
    "select /*PRG#4487*/ d.id_nota_saida_documentos, d.sequencial_nota_saida, d.id_nota_fiscal_referenciada,"
    "       case when nf.tipo_documento = 'E' then 'Entrada' else 'Saída' end as tipo_documento,"
    "       nf.modelo as modelo, nf.especie, nf.serie, nf.numero_documento, nf.categoria, nf.data_emissao,"
    "       nf.valor_total, nf.chave_acesso"
    "  from orbek_mat.nota_saida_documentos d"
    "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = d.id_nota_fiscal_referenciada"
    " where d.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
    " union all "
    "select d.id_nota_saida_documentos, d.sequencial_nota_saida, d.id_nota_fiscal_referenciada,"
    "       'Terceiro', case when length(d.chave_acesso) = 44 then substr(d.chave_acesso, 21, 2) else '' end,"
    "       'NFe', case when length(d.chave_acesso) = 44 then substr(d.chave_acesso, 23, 3) else '' end,"
    "       case when length(d.chave_acesso) = 44 and substr(d.chave_acesso, 26, 9) ~ '^[0-9]{9}$'"
    "            then substr(d.chave_acesso, 26, 9)::double precision end,"
    "       null::double precision, null::timestamp, null::double precision, d.chave_acesso"
    "  from orbek_mat.nota_saida_documentos d"
    " where d.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
    "   and d.id_nota_fiscal_referenciada is null"
    " order by 1";

// The typed word is compared with upper(nome_pdv), so the bound pattern has to be in upper case to
// match a name that contains letters.
const char* const kSqlEcf =
    "select /*PRG#4487*/ p.codigo_pdv \"Código\", p.nome_pdv \"Nome\", p.modelo \"Modelo\", p.numero_serie \"Numero de Série\""
    "  from orbek_fin.pdv p where p.codigo_empresa = :EMPRESA::double precision and upper(p.nome_pdv) like :WordSearch"
    " order by p.codigo_pdv";

// Electronic notes of the company, not cancelled or denied, of the typed series (when one is), to
// the client's CNPJ as client, client's head office or supplier.
const char* const kSqlNotaReferencia =
    "select /*PRG#4331*/ n.especie \"Espécie\", n.serie \"Série\", n.nota_saida \"Nota Saída\","
    "       n.data_saida \"Data Saída\", n.data_emissao \"Data Emissão\", n.valor_total \"Valor Total\","
    "       n.codigo_empresa \"Codigo Empresa\", n.id_nota_fiscal \"Id Nota\""
    "  from orbek_mat.nota_saida n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente"
    "  left join orbek_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor"
    " where n.codigo_empresa = :EMPRESA::double precision"
    "   and coalesce(n.situacao, ' ') not in ('C', 'R') and n.id_nota_fiscal is not null"
    "   and (:SERIE::varchar = '' or n.serie = :SERIE::varchar)"
    "   and (c.cgc = :CNPJ::varchar or c.cgc_matriz = :CNPJ::varchar or f.cgc = :CNPJ::varchar)"
    " order by n.serie";

} // namespace

// Connects the edits and buttons of both tabs to their handlers and gives the two queries their
// SQL and events. AbreDocumentos and AbreContainers just bind the note's key and open, so this has
// to run before either of them.
void TF_Nota_Avulsa_Detalhe::ligaReferencias() {
    using T = TF_Nota_Avulsa_Detalhe;
    // The number as it was when the edit was entered: passing through an empty edit clears nothing.
    DBEdit_NumeroReferencia->OnEnter = [this](QObject*) {
        // Kept trimmed, because DBEdtNotaRefExit tests it for emptiness to tell a number the user
        // erased from one that was not there on entry.
        numeroReferenciaAoEntrar_ = DBEdit_NumeroReferencia->Text().trimmed().toStdString();
    };
    DBEdit_NumeroReferencia->OnExit = ui::handler(this, &T::DBEdtNotaRefExit);
    b_nota_referencia->OnClick = ui::handler(this, &T::b_nota_referenciaClick);
    btnPesquisaCupom->OnClick = ui::handler(this, &T::btnPesquisaCupomClick);
    DBEdit_NumeroCupom->OnExit = ui::handler(this, &T::DBEdit_NumeroCupomExit);
    // Typing a digit of another coupon takes the chosen one's reference away.
    DBEdit_NumeroCupom->OnKeyPress = [this](QObject*, QChar& Key) {
        // With the id gone, DBEdit_NumeroCupomExit binds 0 for :ID, which switches that filter
        // off. Were the old id kept, the new number would be searched together with the former
        // coupon's id and would not match.
        if (Key.isDigit() && editando()) nota()["ID_NOTA_FISCAL_REFERENCIA"].clear();
    };
    DBEdit_CodigoEcf->OnExit = ui::handler(this, &T::DBEdit_CodigoEcfExit);
    b_ecf->OnClick = [this](QObject*) {
        // The registers offered are those of the note's own company, the same company
        // DBEdit_CodigoEcfExit uses when it checks the code.
        pesquisa(DBEdit_CodigoEcf, "CODIGO_PDV", kSqlEcf, 1, true, false,
                 {{"EMPRESA", nota()["CODIGO_EMPRESA"].value()}});
    };
    Q_NotaSaidaDocumentos.setName("Q_NotaSaidaDocumentos");
    // The halves of the union do not overlap: the first joins on id_nota_fiscal_referenciada, the
    // second takes the rows where it is null. For a third party's key of 44 characters whose
    // positions 26 to 34 are "000012345", the number shown is 12345. With any other length, model
    // and series come out empty and the number null, so the cast does not fail on a malformed key.
    Q_NotaSaidaDocumentos.SQL().setText(kSqlDocumentosNota);
    Q_NotaSaidaDocumentos.setCachedUpdates(true);
    Q_NotaSaidaDocumentos.AfterOpen = [](db::DataSet& q) {
        // FindField may give null, so the format is set only when the column is there. It is set
        // after each opening, when the result's fields exist.
        if (db::Field* f = q.FindField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
    };
    DS_NotaSaidaDocumentos.setDataSet(&Q_NotaSaidaDocumentos);
    const char* const colunasDocumentos[][2] = {
        {"MODELO", "Modelo"},       {"TIPO_DOCUMENTO", "Tipo"}, {"ESPECIE", "Espécie"},  {"SERIE", "Série"},
        {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"},
        {"VALOR_TOTAL", "Valor "},  {"CHAVE_ACESSO", "Chave de Acesso"}};
    for (const auto& c : colunasDocumentos) DBGrid_Documentos->addColumn(QString::fromLatin1(c[0]), u(c[1]), 90);
    DBGrid_Documentos->setDataSource(&DS_NotaSaidaDocumentos);
    B_Adiciona_Documento->OnClick = ui::handler(this, &T::bAdicionaDocumentosReferenciadosClick);
    B_Exclui_Documento->OnClick = ui::handler(this, &T::bExcluiDocumentosReferenciadosClick);

    Q_Container.setName("Q_Container");
    Q_Container.SQL().setText(
        "select /*PRG#4487*/ c.id_nota_saida_ordem_servico, c.sequencial_nota_saida, c.numero_os, c.numero_container,"
        "       c.tipo_container"
        "  from orbek_mat.nota_saida_ordem_servico c"
        " where c.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
        " order by c.id_nota_saida_ordem_servico");
    Q_Container.setCachedUpdates(true);
    // These three statements carry the container rows held by the cached updates to the table. A
    // column added to the select has to be added here too if it is to be stored.
    UPD_Container.InsertSQL().setText(
        "insert into orbek_mat.nota_saida_ordem_servico (id_nota_saida_ordem_servico, sequencial_nota_saida, numero_os,"
        " numero_container, tipo_container) values (:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, :NUMERO_OS,"
        " :NUMERO_CONTAINER, :TIPO_CONTAINER)");
    // The row is found by the OLD_ value of its id. Neither the id nor sequencial_nota_saida is in
    // the set list, so changing a container cannot move it to another note.
    UPD_Container.ModifySQL().setText(
        "update orbek_mat.nota_saida_ordem_servico set numero_os = :NUMERO_OS, numero_container = :NUMERO_CONTAINER,"
        " tipo_container = :TIPO_CONTAINER where id_nota_saida_ordem_servico = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    UPD_Container.DeleteSQL().setText(
        "delete from orbek_mat.nota_saida_ordem_servico where id_nota_saida_ordem_servico = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    Q_Container.setUpdateObject(&UPD_Container);
    DS_Container.setDataSet(&Q_Container);
    Q_Container.AfterInsert = [this](db::DataSet& c) {
        // The key is drawn from the sequence as soon as the row is inserted, so an insert that is
        // then given up leaves a gap in the ids. The note's key is copied from the note, which is
        // why b_AddContainerClick saves a pending edit before it starts a new row.
        c["ID_NOTA_SAIDA_ORDEM_SERVICO"].setAsFloat(ProximaSequencia("orbek_mat.sq_nota_saida_ordem_servico"));
        c["SEQUENCIAL_NOTA_SAIDA"].setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
    };
    Q_Container.BeforePost = [](db::DataSet& c) {
        // Checked in this order, and the first failure throws, so the user sees one message at a
        // time and the row is not posted. The text is trimmed first: a NUMERO_OS of three spaces
        // is refused just like an empty one.
        const std::pair<const char*, const char*> obrigatorios[] = {
            {"NUMERO_OS", "O Número OS deve ser informado!"},
            {"NUMERO_CONTAINER", "O Número Container deve ser informado!"},
            {"TIPO_CONTAINER", "O Tipo Container deve ser informado!"}};
        for (const auto& [campo, texto] : obrigatorios)
            if (QString::fromStdString(c[campo].asString()).trimmed().isEmpty())
                throw Refusal(texto, Refusal::Kind::Information);
    };
    Q_Container.AfterOpen = [this](db::DataSet& c) {
        // A closed note ("&Reabrir") and a transfer's note keep their buttons off.
        if (b_conferir_nota->text() == u("&Reabrir") || SomenteTransferencia) return;
        // Changing and deleting need a row to act on. Since this runs at each opening, the
        // handlers reopen the query through AbreContainers after their work, and the buttons
        // follow the new row count.
        B_Modifica_Container->setEnabled(!c.IsEmpty());
        B_Exclui_Container->setEnabled(!c.IsEmpty());
    };
    const char* const colunasContainer[][2] = {
        {"NUMERO_OS", "Número OS"}, {"NUMERO_CONTAINER", "Número Container"}, {"TIPO_CONTAINER", "Tipo Container"}};
    for (const auto& c : colunasContainer) DBGrid_Container->addColumn(QString::fromLatin1(c[0]), u(c[1]), 140);
    DBGrid_Container->setDataSource(&DS_Container);
    B_Adiciona_Container->OnClick = ui::handler(this, &T::b_AddContainerClick);
    B_Modifica_Container->OnClick = ui::handler(this, &T::b_ModificaContainerClick);
    B_Exclui_Container->OnClick = ui::handler(this, &T::b_ExcluiContainerClick);
    // One container dialog is created here and shared by the add, change and delete handlers, so
    // it must exist and be bound to DS_Container before any of them runs. The referenced documents
    // dialog, in contrast, is created anew for each click.
    F_Nota_Avulsa_Detalhe_Container = ui::create<TF_Nota_Avulsa_Detalhe_Container>(this);
    F_Nota_Avulsa_Detalhe_Container->Liga(&DS_Container);
}

// Looks up the referenced note in the search dialog instead of by typed number. The dialog yields
// just an id, and the other reference fields are then read from nota_saida with it. All of them
// are written into the note being edited, so outside an edit the click does no more than move the
// focus.
void TF_Nota_Avulsa_Detalhe::b_nota_referenciaClick(QObject*) {
    DBEdit_NumeroReferencia->setFocus();
    if (!editando()) return;
    db::Query& n = nota();
    // The search dialog is a shared global, created on first use and kept afterwards. Other
    // searches, such as the coupon one below, meet it as this method leaves it.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    TF_PesquisaGlobal2* p = F_PesquisaGlobal2;
    // The dialog is widened for the note's columns; its sizes are given back however it ends.
    struct Tamanhos {
        TF_PesquisaGlobal2* p;
        QSize tamanho;
        int minimo, maximo;
        ~Tamanhos() {
            p->resize(tamanho);
            p->Word_Search->setMinimumWidth(minimo);
            p->Word_Search->setMaximumWidth(maximo);
        }
    } tamanhos{p, p->size(), p->Word_Search->minimumWidth(), p->Word_Search->maximumWidth()};
    p->resize(693, 513);
    // setFixedWidth sets both the minimum and the maximum width, so both limits have to be kept in
    // Tamanhos and put back. Restoring the size alone would leave the edit locked at 439.
    p->Word_Search->setFixedWidth(439);
    db::Query cliente;
    AbreConsulta(cliente, "select cgc from orbek_fin.cliente where codigo_cliente = :c::double precision",
                                   {{"c", n["CODIGO_CLIENTE"].value()}});
    // A note whose client is not found gives a null value here instead of reading a field of an
    // empty result.
    const db::Value cnpj = cliente.IsEmpty() ? db::Value() : cliente.Fields(0).value();
    // The answer is used as id_nota_fiscal, which is the eighth column of kSqlNotaReferencia and
    // the 8 passed here. Reordering the columns of that select means revisiting these positions.
    const db::Value id = p->Open(kSqlNotaReferencia, 8, 2, 3, pgWordSearch,
                                 {{"EMPRESA", EmpresaAtual()},
                                  {"SERIE", db::Value(n["SERIE_REFERENCIADA"].asString())},
                                  {"CNPJ", db::Value(cnpj.toString())}});
    // Without a choice the reference already in the note stays as it was.
    if (id.isNullOrEmpty()) return;
    db::Query r;
    // More than one outgoing note may carry the same id_nota_fiscal; the one with the lowest
    // sequencial_nota_saida is taken, so the result is the same each time.
    AbreConsulta(r, "select nota_saida, especie, serie, id_nota_fiscal, data_emissao from orbek_mat.nota_saida"
                             " where id_nota_fiscal = :id::double precision order by sequencial_nota_saida limit 1",
                             {{"id", id}});
    if (r.IsEmpty()) {
        DBEdit_NumeroReferencia->setFocus();
        throw Refusal("Erro ao buscar dados da nota", Refusal::Kind::Error);
    }
    n["ESPECIE_REFERENCIADA"].setValue(r["ESPECIE"].value());
    n["SERIE_REFERENCIADA"].setValue(r["SERIE"].value());
    n["NUMERO_NOTA_REFERENCIADA"].setValue(r["NOTA_SAIDA"].value());
    n["ID_NOTA_FISCAL_REFERENCIA"].setValue(r["ID_NOTA_FISCAL"].value());
    n["DATA_EMISSAO_REFERENCIADA"].setValue(r["DATA_EMISSAO"].value());
}

// Checks a typed reference number when the edit is left. An empty number may drop the reference;
// any other must match an outgoing note by number, species, series and company, or a Refusal is
// thrown with the focus back on the edit. On a match the reference fields are filled from the
// stored row, including the id and issue date that the user does not type.
void TF_Nota_Avulsa_Detalhe::DBEdtNotaRefExit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    if (DBEdit_NumeroReferencia->Text().trimmed().isEmpty()) {
        // A reference whose note this system does not keep shows no number: only a number the user
        // cleared takes the reference away.
        if (!numeroReferenciaAoEntrar_.empty()) {
            // Entering with "1234" and leaving empty clears the id and the date; entering empty
            // and leaving empty keeps both. Species and series stay in either case.
            n["ID_NOTA_FISCAL_REFERENCIA"].clear();
            n["DATA_EMISSAO_REFERENCIADA"].clear();
        }
        // Forgotten once used, so a second exit without a new entry does not clear the reference
        // again.
        numeroReferenciaAoEntrar_.clear();
        return;
    }
    // The number alone does not identify a note, since the query below also compares species and
    // series. Both are asked for before the search, so that a missing one is not reported as a
    // note that was not found.
    if (vazio(n, "ESPECIE_REFERENCIADA")) {
        DBEdit_NumeroReferencia->setFocus();
        throw Refusal("A espécie da nota de referência deve ser informada.", Refusal::Kind::Information);
    }
    if (vazio(n, "SERIE_REFERENCIADA")) {
        DBEdit_NumeroReferencia->setFocus();
        throw Refusal("A série da nota de referência deve ser informada.", Refusal::Kind::Information);
    }
    // The typed number is bound; a text that is no number finds nothing.
    const QString texto = DBEdit_NumeroReferencia->Text().trimmed();
    bool ok = false;
    const double numeroNota = texto.toDouble(&ok);
    db::Query r;
    AbreConsulta(r,
        "select r.nota_saida, r.especie, r.serie, r.id_nota_fiscal, r.data_emissao from orbek_mat.nota_saida r"
        " where r.nota_saida = :numero::double precision and r.especie = :especie::varchar and r.serie = :serie::varchar"
        "   and r.codigo_empresa = :empresa::double precision",
        {{"numero", db::Value(ok ? numeroNota : -1.0)}, {"especie", db::Value(n["ESPECIE_REFERENCIADA"].asString())},
         {"serie", db::Value(n["SERIE_REFERENCIADA"].asString())}, {"empresa", n["CODIGO_EMPRESA"].value()}});
    if (r.IsEmpty()) {
        DBEdit_NumeroReferencia->setFocus();
        throw Refusal("Nota de Referência não encontrada!", Refusal::Kind::Information);
    }
    n["NUMERO_NOTA_REFERENCIADA"].setValue(r["NOTA_SAIDA"].value());
    n["ESPECIE_REFERENCIADA"].setValue(r["ESPECIE"].value());
    n["SERIE_REFERENCIADA"].setValue(r["SERIE"].value());
    n["ID_NOTA_FISCAL_REFERENCIA"].setValue(r["ID_NOTA_FISCAL"].value());
    n["DATA_EMISSAO_REFERENCIADA"].setValue(r["DATA_EMISSAO"].value());
}

// Turns the typed register code into SEQUENCIAL_PDV, the key that both coupon searches bind as
// :PDV. An empty or unknown code clears key and name together, so a coupon is not searched under
// the register chosen before.
void TF_Nota_Avulsa_Detalhe::DBEdit_CodigoEcfExit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    // The code is compared as text, so "01" and "1" are different registers; only the surrounding
    // spaces are dropped.
    const std::string codigo = DBEdit_CodigoEcf->Text().trimmed().toStdString();
    if (codigo.empty()) {
        n["SEQUENCIAL_PDV"].clear();
        n["NOME_PDV"].clear();
        return;
    }
    db::Query p;
    AbreConsulta(p, "select sequencial_pdv, nome_pdv from orbek_fin.pdv"
                             " where codigo_empresa = :empresa::double precision and codigo_pdv = :codigo::varchar",
                             {{"empresa", n["CODIGO_EMPRESA"].value()}, {"codigo", db::Value(codigo)}});
    if (p.IsEmpty()) {
        n["SEQUENCIAL_PDV"].clear();
        n["NOME_PDV"].clear();
        DBEdit_CodigoEcf->setFocus();
        throw Refusal("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!", Refusal::Kind::Warning);
    }
    n["SEQUENCIAL_PDV"].setValue(p["SEQUENCIAL_PDV"].value());
    n["NOME_PDV"].setValue(p["NOME_PDV"].value());
}

// Lists the coupons of one register from a date onwards, for both the search button and the typed
// number. The first half takes coupons with their outgoing note; the second takes notes of the
// register that have no coupon row. The test for a null id_cupom in the second half keeps a note
// from appearing twice. The result is read by position, with the note's id in sixth place.
std::string TF_Nota_Avulsa_Detalhe::SqlPesquisaCupom() const {
    // Zero switches the :NUMERO and :ID filters off. With both at 0 every coupon that meets the
    // other conditions is listed; with :NUMERO at 512 and :ID at 0 just those numbered 512 remain.
    // Callers must therefore not bind 0 for a number they failed to read.
    return "select /*PRG#4487*/ * from ("
           "select coalesce(c.especie, 'NFCe') \"Espécie\", coalesce(c.numero_documento, c.numero_cupom) \"Num. Cupom\","
           "       substr(coalesce(c.serie_nfe, c.serie), 1, 3)::varchar(3) \"Série\", c.data_emissao \"Data Emissão\","
           "       to_char(c.valor_liquido, 'FM999999999D00') \"Valor\", n.id_nota_fiscal \"Id Nota\""
           "  from orbek_pdv.cupom c"
           "  join orbek_mat.nota_saida n on n.id_cupom = c.id_cupom"
           "  join orbek_pdv.parametro_empresa pe on pe.codigo_empresa = c.codigo_empresa"
           " where c.sequencial_pdv = :PDV::double precision and coalesce(c.codigo_modelo_documento, ' ') <> '55'"
           "   and c.situacao = 'A' and c.data_emissao >= :DATA::timestamp"
           "   and (:NUMERO::double precision = 0 or coalesce(c.numero_documento, c.numero_cupom) = :NUMERO::double precision)"
           "   and (:ID::double precision = 0 or n.id_nota_fiscal = :ID::double precision)"
           " union all "
           "select n.especie, n.nota_saida, n.serie, n.data_emissao, to_char(n.valor_total, 'FM999999999D00'), n.id_nota_fiscal"
           "  from orbek_mat.nota_saida n"
           "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal"
           " where n.situacao = 'I' and n.id_cupom is null and nf.modelo = '2D'"
           "   and n.sequencial_ponto_venda = :PDV::double precision and n.data_emissao >= :DATA::timestamp"
           "   and (:NUMERO::double precision = 0 or n.nota_saida = :NUMERO::double precision)"
           "   and (:ID::double precision = 0 or n.id_nota_fiscal = :ID::double precision)"
           ") cupons order by 2";
}

namespace {

// Fills the reference (and, from the button, the coupon number) from the outgoing note with the id.
void preencheCupom(db::Query& n, const db::Value& Id, bool ComNumero) {
    db::Query r;
    AbreConsulta(r, "select nota_saida, especie, serie, id_nota_fiscal, data_emissao from orbek_mat.nota_saida"
                    " where id_nota_fiscal = :id::double precision order by sequencial_nota_saida limit 1",
                 {{"id", Id}});
    // An id without an outgoing note leaves the reference fields untouched and raises no message.
    if (r.IsEmpty()) return;
    n["ESPECIE_REFERENCIADA"].setValue(r["ESPECIE"].value());
    n["SERIE_REFERENCIADA"].setValue(r["SERIE"].value());
    n["NUMERO_NOTA_REFERENCIADA"].setValue(r["NOTA_SAIDA"].value());
    n["ID_NOTA_FISCAL_REFERENCIA"].setValue(r["ID_NOTA_FISCAL"].value());
    n["DATA_EMISSAO_REFERENCIADA"].setValue(r["DATA_EMISSAO"].value());
    // The button's handler has emptied the coupon number beforehand, so it has to be written back
    // here. After a typed number the user's own entry is kept.
    if (ComNumero) n["NUMERO_CUPOM_FISCAL"].setValue(r["NOTA_SAIDA"].value());
}

// An empty date edit may still show the slashes of its mask, and trimming "  /  /    " leaves "/
// /", which is not empty. That is why the mask is compared as a whole.
bool semData(const QString& Texto) { return Texto == QStringLiteral("  /  /    ") || Texto.trimmed().isEmpty(); }

} // namespace

// Chooses a coupon from the list. It is also called by DBEdit_NumeroCupomExit when a typed number
// fits several coupons. The coupon number is cleared before the checks, so a refused or abandoned
// search ends with the number empty.
void TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick(QObject*) {
    DBEdit_NumeroCupom->setFocus();
    if (!editando()) return;
    db::Query& n = nota();
    n["NUMERO_CUPOM_FISCAL"].clear();
    const QString ecf = DBEdit_CodigoEcf->Text().trimmed();
    // A code of "0" counts as no register, here and in DBEdit_NumeroCupomExit.
    if (ecf.isEmpty() || ecf == QStringLiteral("0"))
        throw Refusal("Informe o PDV para realizar a pesquisa dos cupons!", Refusal::Kind::Information,
                      Caption().toStdString());
    if (semData(DBDateEdit_Cupom->Text()))
        throw Refusal("Informe a data de emissão realizar a pesquisa dos cupons!", Refusal::Kind::Information,
                      Caption().toStdString());
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    // Both filters are 0, so the user can pick from all the coupons of the register since the
    // given date. The 6 is the position of the note's id in the select.
    const db::Value id = F_PesquisaGlobal2->Open(SqlPesquisaCupom(), 6, 2, 3, pgWordSearch,
                                                 {{"PDV", n["SEQUENCIAL_PDV"].value()},
                                                  {"DATA", n["DATA_EMISSAO_CUPOM_FISCAL"].value()},
                                                  {"NUMERO", db::Value(0.0)},
                                                  {"ID", db::Value(0.0)}});
    if (id.isNullOrEmpty()) return;
    preencheCupom(n, id, true);
}

// Checks a typed coupon number when the edit is left. Exactly one match fills the reference, none
// is refused, and several send the user to the list. An empty number or "0" is accepted without a
// search and leaves the reference alone.
void TF_Nota_Avulsa_Detalhe::DBEdit_NumeroCupomExit(QObject*) {
    if (!editando()) return;
    db::Query& n = nota();
    const QString texto = DBEdit_NumeroCupom->Text().trimmed();
    if (texto.isEmpty() || texto == QStringLiteral("0")) return;
    const QString ecf = DBEdit_CodigoEcf->Text().trimmed();
    if (ecf.isEmpty() || ecf == QStringLiteral("0"))
        throw Refusal("Informe o PDV para realizar a pesquisa do cupom!", Refusal::Kind::Information);
    if (semData(DBDateEdit_Cupom->Text()))
        throw Refusal("Informe a data de emissão realizar a pesquisa do cupom!", Refusal::Kind::Information);
    // The typed number is bound; a text that is no number finds no coupon.
    bool ok = false;
    const double numeroCupom = texto.toDouble(&ok);
    db::Query q;
    // When a coupon was already chosen, its id narrows the search. If two coupons share the number
    // 512 and one was picked from the list, leaving the edit again finds that one row instead of
    // asking once more.
    AbreConsulta(q, SqlPesquisaCupom(),
                 {{"PDV", n["SEQUENCIAL_PDV"].value()},
                  {"DATA", n["DATA_EMISSAO_CUPOM_FISCAL"].value()},
                  {"NUMERO", db::Value(ok ? numeroCupom : -1.0)},
                  {"ID", n["ID_NOTA_FISCAL_REFERENCIA"].isNull() ? db::Value(0.0) : n["ID_NOTA_FISCAL_REFERENCIA"].value()}});
    const int linhas = q.RecordCount();
    if (linhas == 1) {
        // Fields counts from zero, so index 5 is the sixth column, the note's id.
        preencheCupom(n, q.Fields(5).value(), false);
        return;
    }
    // Cleared for none and for several alike, so a number that did not lead to a single coupon is
    // not kept in the note.
    n["NUMERO_CUPOM_FISCAL"].clear();
    DBEdit_NumeroCupom->setFocus();
    if (linhas == 0)
        throw Refusal("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!",
                      Refusal::Kind::Information);
    ui::information(u("Foram encontrados ") + QString::number(linhas) + u(" Cupons Fiscais com o número informado!"));
    // The list opens without the typed number as a filter, so it may show more coupons than the
    // message has just counted.
    btnPesquisaCupomClick(btnPesquisaCupom);
}

// Reloads the referenced documents. The query is closed before the parameter changes and opened
// afresh, so that rows added by the dialog or removed by the delete statement show in the grid.
void TF_Nota_Avulsa_Detalhe::AbreDocumentos() {
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
    Q_NotaSaidaDocumentos.Open();
}

// Reloads the containers of the current note; its opening also sets the change and delete buttons
// again through AfterOpen.
void TF_Nota_Avulsa_Detalhe::AbreContainers() {
    Q_Container.Close();
    Q_Container.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota()["SEQUENCIAL_NOTA_SAIDA"].value());
    Q_Container.Open();
}

void TF_Nota_Avulsa_Detalhe::bAdicionaDocumentosReferenciadosClick(QObject*) {
    if (!B_Adiciona_Documento->isEnabled()) return;
    // A pending edit is saved before the note's key is handed to the dialog below, since the
    // document rows are stored under that key.
    if (editando()) GravaAlterada();
    auto* d = ui::create<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(this);
    // Frees the dialog when the method ends, also if ShowModal or the reload throws.
    struct Libera {
        TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* d;
        ~Libera() { d->Free(); }
    } libera{d};
    // The dialog receives the note's key through this field, so it has to be set before ShowModal.
    d->vSeqeuncialNotaSaida = numero(nota(), "SEQUENCIAL_NOTA_SAIDA");
    d->ShowModal();
    AbreDocumentos();
}

// Removes the selected document from the note after a confirmation. Just the link row in
// nota_saida_documentos goes; the referenced electronic note itself stays. The edit is saved
// first, so answering no to the question does not undo that save.
void TF_Nota_Avulsa_Detalhe::bExcluiDocumentosReferenciadosClick(QObject*) {
    if (!B_Exclui_Documento->isEnabled()) return;
    if (editando()) GravaAlterada();
    if (Q_NotaSaidaDocumentos.IsEmpty()) return;
    if (ui::confirm(u("Deseja excluir registro?"), ui::mbYesNo) != ui::mrYes) return;
    // The delete runs on the database the grid's query reads from, so the reload afterwards sees
    // its effect.
    db::Database& base = *Q_NotaSaidaDocumentos.database();
    db::EmTransacao(base, "exclui_documento_referenciado", [&] {
        db::Query q(base);
        q.SQL().setText("delete from orbek_mat.nota_saida_documentos where id_nota_saida_documentos = :id::double precision");
        // The id comes from the grid's current row, so the query must stay open and on that row
        // until the statement has run.
        q.ParamByName("id").setValue(Q_NotaSaidaDocumentos["ID_NOTA_SAIDA_DOCUMENTOS"].value());
        q.ExecSQL();
    });
    AbreDocumentos();
}

void TF_Nota_Avulsa_Detalhe::b_AddContainerClick(QObject*) {
    if (!B_Adiciona_Container->isEnabled()) return;
    if (editando()) GravaAlterada();
    // The dialog inserts through Q_Container, so the AfterInsert and BeforePost events set in
    // ligaReferencias supply the keys and refuse incomplete rows.
    F_Nota_Avulsa_Detalhe_Container->NovoRegistro(Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::b_ModificaContainerClick(QObject*) {
    // The dialog changes the current row, so an empty list ends here even if the button is
    // enabled.
    if (!B_Modifica_Container->isEnabled() || Q_Container.IsEmpty()) return;
    if (editando()) GravaAlterada();
    F_Nota_Avulsa_Detalhe_Container->AlteraRegistro(Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::b_ExcluiContainerClick(QObject*) {
    if (!B_Exclui_Container->isEnabled() || Q_Container.IsEmpty()) return;
    if (editando()) GravaAlterada();
    F_Nota_Avulsa_Detalhe_Container->ExcluiRegistro(Q_Container);
    // Reopening after the deletion also switches the buttons off when the last container is gone.
    AbreContainers();
}

} // namespace orbek
