/*
 * Builds two banking screens whose real work is done by routines fetched by name from a library at
 * run time. Each screen keeps its queries open as master and detail, hands itself to the routine
 * through the abstract interface it implements, and lets the routine work on those same queries.
 * On the payment side, checks, password, routine lookup and zeroed counters must all come before
 * the call, and the list is read again after it. On the return side, the chosen file goes to a
 * reader, and the rows in the result query can then be settled in one transaction.
 */
#include "host/host_banking.h"

#include "banking/remittance/sql_pagamento_eletronico.h"
#include "banking/returns/sql_processar_retorno.h"
#include "frame/check_documento.h"
#include "forms/u_autentica_senha.h"
#include "platform/db/transacao.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/language.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek::host {

namespace {

// OpenDialog1 of the confirmation dialog: a file dialog proposing FileName, extension "REM".
class DialogoArquivoRemessa : public TOpenDialogRemessa {
public:
    explicit DialogoArquivoRemessa(QWidget* owner) : owner_(owner) {}
    // False means the user cancelled, and FileName then keeps the proposed name. Only an accepted
    // choice replaces it, so a caller must test the result before using the name.
    bool Execute() override {
        const QString escolhido = QFileDialog::getSaveFileName(
            owner_, QString::fromUtf8("Arquivo remessa"), QString::fromStdString(FileName),
            QString::fromUtf8("Remessa (*.%1);;Todos (*)").arg(QString::fromStdString(DefaultExt)), nullptr,
            QFileDialog::DontConfirmOverwrite);
        if (escolhido.isEmpty()) return false;
        FileName = escolhido.toStdString();
        return true;
    }

private:
    QWidget* owner_;
};

// Trimmed text of a field; "" for null.
std::string textoCampo(db::DataSet& ds, const char* campo) {
    // A column the dataset lacks is treated like a null one, so callers cannot tell the two apart
    // from the "" they get.
    db::Field* f = ds.FindField(campo);
    if (!f || f->isNull()) return {};
    std::string s = f->asString();
    // Only spaces are trimmed, not tabs or line ends. For a text of blanks alone the first search
    // finds nothing and this erase empties the string; the next search then gives npos, whose + 1
    // wraps to 0, which erases nothing more. So "  A " becomes "A" and "   " becomes "".
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

HostEnviarPagamentoBancoSenha::HostEnviarPagamentoBancoSenha(db::Database& banco, QWidget* owner)
    : Q_Banco(banco), OpenDialog1_(std::make_unique<DialogoArquivoRemessa>(owner)) {
    // Only the text is set here; B_EnviarClick supplies the bank code and opens the query for each
    // sending.
    Q_Banco.SQL().setText(SqlBancoRemessa());
}

// Members are built in the order the class declares them: the queries come before the data sources
// that take their addresses, and the confirmation object gets this form as owner once the ui::Form
// base exists. The widget pointers hold nothing usable until the body creates them.
HostEnviarPagamentoBanco::HostEnviarPagamentoBanco(QWidget* owner, db::Database& banco, HostSession& sessao,
                                                   BankingExport exportacao)
    : ui::Form(owner),
      F_Enviar_Pagamento_Banco_Senha(banco, this),
      banco_(banco),
      sessao_(sessao),
      exportacao_(std::move(exportacao)),
      Q_Pagamento_(banco),
      Q_Titulo_(banco),
      Q_Parametro_(banco),
      Q_Arquivo_(banco),
      Q_Remessa_(banco),
      Q_Lote_(banco),
      DS_Pagamento(&Q_Pagamento_),
      DS_Titulo(&Q_Titulo_),
      SQLBaseArquivo_(SqlBaseArquivo()) {
    setObjectName("F_Enviar_Pagamento_Banco");
    setCaption(QString::fromUtf8("Enviar Pagamento Eletrônico para o Banco"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(860, 520);

    Q_Pagamento_.SQL().setText(SqlPagamentoEletronico());
    Q_Titulo_.SQL().setText(SqlTituloPagamento());
    Q_Titulo_.setDataSource(&DS_Pagamento);  // :sequencial_pagamento follows the chosen batch
    Q_Parametro_.SQL().setText(SqlParametroPagamento());
    // The query starts with a copy of the base text, while SQLBaseArquivo() hands out the member
    // itself by reference. A change made through that reference does not reach the query until its
    // text is set again.
    Q_Arquivo_.SQL().setText(SQLBaseArquivo_);
    Q_Remessa_.SQL().setText(SqlRemessaPagamento());
    Q_Lote_.SQL().setText(SqlLotePagamento());

    QVBoxLayout* layout = formLayout();
    auto* topo = new QHBoxLayout;
    rgSituacao = new ui::RadioGroup(this, "rgSituacao", QString::fromUtf8("Pagamentos"));
    rgSituacao->setItems({QString::fromUtf8("Aprovados"), QString::fromUtf8("Enviados")});
    rgSituacao->setColumns(2);
    rgSituacao->setItemIndex(0);
    // Attached after the initial item is set, so that choice cannot trigger a load; the first one
    // is the explicit call at the end of the constructor. Item 1 lists "E", and anything else,
    // including no selection, lists "A".
    rgSituacao->OnClick = [this](QObject*) { AbrePagamentos(rgSituacao->ItemIndex() == 1 ? "E" : "A"); };
    topo->addWidget(rgSituacao);
    topo->addStretch();
    B_Enviar = new ui::Button(this, "B_Enviar", QString::fromUtf8("&Enviar"));
    B_Enviar->OnClick = ui::handler(this, &HostEnviarPagamentoBanco::B_EnviarClick);
    B_Sair = new ui::Button(this, "B_Sair", QString::fromUtf8("&Sair"));
    B_Sair->OnClick = [this](QObject*) { Close(); };
    topo->addWidget(B_Enviar);
    topo->addWidget(B_Sair);
    layout->addLayout(topo);

    grdPagamento = new ui::DBGrid(this, "grdPagamento");
    grdPagamento->addColumn("SEQUENCIAL_PAGAMENTO", QString::fromUtf8("Pagamento"), 80);
    grdPagamento->addColumn("DATA_PAGAMENTO", QString::fromUtf8("Data"), 90);
    grdPagamento->addColumn("CODIGO_BANCO", QString::fromUtf8("Banco"), 50);
    grdPagamento->addColumn("NOME_BANCO", QString::fromUtf8("Nome do Banco"), 200);
    grdPagamento->addColumn("LEIAUTE_PAGFOR", QString::fromUtf8("Leiaute"), 80);
    grdPagamento->addColumn("VALOR_TOTAL", QString::fromUtf8("Valor"), 100);
    grdPagamento->addColumn("NOME_ARQUIVO", QString::fromUtf8("Arquivo"), 100);
    grdPagamento->setDataSource(&DS_Pagamento);
    layout->addWidget(grdPagamento, 1);

    grdTitulo = new ui::DBGrid(this, "grdTitulo");
    grdTitulo->addColumn("TIPO", QString::fromUtf8("Tipo"), 40);
    grdTitulo->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 160);
    grdTitulo->addColumn("RAZAO_SOCIAL", QString::fromUtf8("Favorecido"), 260);
    grdTitulo->addColumn("MODALIDADE_PAGAMENTO", QString::fromUtf8("Modalidade"), 80);
    grdTitulo->addColumn("DATA_VENCIMENTO", QString::fromUtf8("Vencimento"), 90);
    grdTitulo->addColumn("VALOR", QString::fromUtf8("Valor"), 100);
    grdTitulo->setDataSource(&DS_Titulo);
    layout->addWidget(grdTitulo, 1);

    // Comes last, when the queries have their texts, the detail is linked and both grids are
    // bound.
    AbrePagamentos("A");
}

HostEnviarPagamentoBanco::~HostEnviarPagamentoBanco() {
    // The links are cut by hand because members die before the base class deletes the child
    // widgets, so the grids would outlive the data sources they point to. Q_Titulo_ is declared
    // before DS_Pagamento and so outlives it too.
    Q_Titulo_.setDataSource(nullptr);
    grdPagamento->setDataSource(nullptr);
    grdTitulo->setDataSource(nullptr);
}

// Amounts on the host's banking screens are shown as money, "1.480,90".
void formataValoresBanco(db::DataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* campo : campos)
        if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("#,##0.00");
}

// The detail is closed before its master and opened after it, because the titles take
// :sequencial_pagamento from the current batch. The situation must be set between closing and
// opening for the new list to use it.
void HostEnviarPagamentoBanco::AbrePagamentos(const std::string& Situacao) {
    Q_Titulo_.Close();
    Q_Pagamento_.Close();
    Q_Pagamento_.ParamByName("situacao").setAsString(Situacao);
    Q_Pagamento_.Open();
    Q_Titulo_.Open();
    formataValoresBanco(Q_Pagamento_, {"VALOR_TOTAL"});
    formataValoresBanco(Q_Titulo_, {"VALOR"});
}

void HostEnviarPagamentoBanco::B_EnviarClick(QObject*) {
    if (!Q_Pagamento_.Active() || Q_Pagamento_.IsEmpty()) {
        ui::information(QString::fromUtf8("Nenhum pagamento selecionado."));
        return;
    }
    // The row's own situation decides, not the radio group, so a batch picked from the "Enviados"
    // list is turned away here, before any password is asked.
    if (textoCampo(Q_Pagamento_, "SITUACAO") != "A") {
        ui::information(QString::fromUtf8("Somente pagamentos aprovados podem ser enviados."));
        return;
    }
    // Both values are copied now because the list is closed and read again at the end; the batch
    // number is then needed to find the row once more.
    const int codigoBanco = Q_Pagamento_.FieldByName("CODIGO_BANCO").asInteger();
    const double lote = Q_Pagamento_.FieldByName("SEQUENCIAL_PAGAMENTO").asFloat();

    // Only a bank set up for electronic payment has a writer.
    db::Query& Q_Banco = F_Enviar_Pagamento_Banco_Senha.Q_Banco;
    Q_Banco.Close();
    Q_Banco.ParamByName("codigo_banco").setValue(codigoBanco);
    Q_Banco.Open();
    // A bank with no row, a null setting and a setting of blanks all count as not configured. The
    // answer is kept in a variable so the query can be closed before either path goes on.
    const bool configurado = !Q_Banco.IsEmpty() && !textoCampo(Q_Banco, "REMESSA_PAGAMENTO_ELETRONICO").empty();
    Q_Banco.Close();
    if (!configurado) {
        ui::warning(QString::fromUtf8("O banco %1 não está configurado para a remessa de pagamento eletrônico "
                                      "(REMESSA_PAGAMENTO_ELETRONICO). O arquivo não foi gerado.")
                        .arg(codigoBanco));
        return;
    }

    // The user confirms the sending with the password of the login.
    ui::FormRef<TF_AutenticaSenha> senha = ui::create<TF_AutenticaSenha>(this);
    senha->setCaption(QString::fromUtf8("Confirme a senha para enviar o pagamento"));
    ui::setCaption(senha->lblEmail, QString::fromUtf8("Usuário"));
    senha->edtEmail->setText(QString::fromStdString(sessao_.settings().user));
    senha->ShowModal();
    // The reference is tested again after the modal loop because the form may be gone by then. The
    // outcome and the typed text are both copied before Free, after which the edit must not be
    // touched.
    const bool autenticou = senha && senha->Autenticou;
    const std::string digitada = senha ? senha->edtSenha->Text().toStdString() : std::string();
    if (senha) senha->Free();
    // Leaving the password form without confirming ends the sending with no message; a confirmed
    // but wrong password gets an error just below.
    if (!autenticou) return;
    if (!sessao_.passwordMatches(digitada)) {
        ui::error(QString::fromUtf8("Senha inválida! O pagamento não foi enviado."));
        return;
    }

    // The bank code and the trimmed layout of the batch together choose the routine's name, so one
    // bank can have different writers for different layouts.
    const std::string nome = EscritorRemessaDoBanco(codigoBanco, textoCampo(Q_Pagamento_, "LEIAUTE_PAGFOR"));
    // An empty lookup function and a name the library lacks both end as null and give the same
    // error. The cast from void* checks nothing: the EscritorRemessa type must match the exported
    // routine's real signature and calling convention.
    auto escritor = reinterpret_cast<EscritorRemessa>(exportacao_ ? exportacao_(nome) : nullptr);
    if (!escritor) {
        ui::error(QString::fromUtf8("A rotina %1 não foi encontrada na biblioteca Brevok_3.").arg(ui::qs(nome)));
        return;
    }
    // The writer finds this query already open on the current account of the chosen batch, so it
    // must be reopened for each sending.
    Q_Parametro_.Close();
    Q_Parametro_.ParamByName("SEQUENCIAL_CONTA_CORRENTE").setValue(Q_Pagamento_.FieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
    Q_Parametro_.Open();
    // The confirmation object lives as long as the screen, so without this reset a second sending
    // would start from the totals and record counts of the first.
    F_Enviar_Pagamento_Banco_Senha.TotalGerado = 0;
    F_Enviar_Pagamento_Banco_Senha.TotalEsperado = 0;
    F_Enviar_Pagamento_Banco_Senha.RegistrosControle = 0;
    F_Enviar_Pagamento_Banco_Senha.RegistrosGerados = 0;

    // The writer gets the address of the host's variable that holds the screen.
    TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = this;
    ui::guarded(this, [&] { escritor(&F_Enviar_Pagamento_Banco, &F_Enviar_Pagamento_Banco_Senha); });

    // Runs even when the writer stopped with an error that guarded handled. The list keeps the
    // filter now chosen; a batch that has left that situation is no longer in it, and the failed
    // Locate is ignored.
    AbrePagamentos(rgSituacao->ItemIndex() == 1 ? "E" : "A");
    Q_Pagamento_.Locate("SEQUENCIAL_PAGAMENTO", db::Value(lote));
}

// Q_Ocorrencias is declared ahead of banco_, so it is built from the parameter and not from the
// member. The data sources come after the queries they point to.
HostProcessarRetorno::HostProcessarRetorno(QWidget* owner, db::Database& banco, BankingExport exportacao)
    : ui::Form(owner),
      Q_Ocorrencias(banco),
      banco_(banco),
      exportacao_(std::move(exportacao)),
      Q_Retorno_(banco),
      Q_LocalizaPagamento_(banco),
      Q_BancoRetorno(banco),
      DS_Retorno(&Q_Retorno_),
      DS_Ocorrencias(&Q_Ocorrencias) {
    setObjectName("F_Processar_Retorno");
    setCaption(QString::fromUtf8("Processar Arquivo Retorno"));
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(900, 560);

    PreparaQ_Retorno(Q_Retorno_, UPD_Retorno);
    Q_LocalizaPagamento_.SQL().setText(SqlLocalizaPagamento());
    Q_Ocorrencias.SQL().setText(SqlOcorrenciasRetorno());
    Q_Ocorrencias.setDataSource(&DS_Retorno);  // IR1..IR5 and CODIGO_BANCO of the current row
    Q_BancoRetorno.SQL().setText("select /*PRG# 3756*/ leiaute_pagfor from orbek_fin.banco where codigo_banco = :codigo_banco");

    QVBoxLayout* layout = formLayout();
    auto* campos = new QGridLayout;
    campos->addWidget(new ui::Label(this, "Label1", QString::fromUtf8("Banco")), 0, 0);
    edtBanco = new ui::Edit(this, "edtBanco");
    campos->addWidget(edtBanco, 0, 1);
    campos->addWidget(new ui::Label(this, "Label2", QString::fromUtf8("Arquivo")), 1, 0);
    Edit2_ = new ui::Edit(this, "Edit2");
    campos->addWidget(Edit2_, 1, 1);
    B_Arquivo = new ui::Button(this, "B_Arquivo", QString::fromUtf8("..."));
    B_Arquivo->OnClick = [this](QObject*) {
        // The dialog starts from the path already in the edit, and cancelling returns an empty
        // name that leaves that path as it was.
        const QString arquivo = QFileDialog::getOpenFileName(this, QString::fromUtf8("Arquivo retorno"), Edit2_->Text(),
                                                             QString::fromUtf8("ret (*.ret);;txt (*.txt);;dat (*.dat)"));
        if (!arquivo.isEmpty()) Edit2_->setText(arquivo);
    };
    campos->addWidget(B_Arquivo, 1, 2);
    B_Le = new ui::Button(this, "B_Le", QString::fromUtf8("&Ler Arquivo"));
    B_Le->OnClick = ui::handler(this, &HostProcessarRetorno::B_LeClick);
    campos->addWidget(B_Le, 0, 2);
    layout->addLayout(campos);
    Label8 = new ui::Label(this, "Label8", QString::fromUtf8("Confirmação de Pagamentos"));
    layout->addWidget(Label8);

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->addColumn("NUMERO_PAGAMENTO", QString::fromUtf8("Pagamento"), 90);
    DBGrid1->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 120);
    DBGrid1->addColumn("FORNECEDOR", QString::fromUtf8("Fornecedor"), 200);
    MostraCPFCNPJ(*DBGrid1->addColumn("CGC", QString::fromUtf8("CNPJ/CPF"), 120));
    DBGrid1->addColumn("DATA_VENCIMENTO", QString::fromUtf8("Vencimento"), 90);
    DBGrid1->addColumn("DATA_PAGAMENTO", QString::fromUtf8("Pagamento"), 90);
    DBGrid1->addColumn("VALOR_PAGAMENTO", QString::fromUtf8("Valor Pago"), 100);
    DBGrid1->addColumn("SITUACAO", QString::fromUtf8("Situação"), 160);
    DBGrid1->setDataSource(&DS_Retorno);
    layout->addWidget(DBGrid1, 3);

    grdOcorrencias = new ui::DBGrid(this, "grdOcorrencias");
    grdOcorrencias->addColumn("DIGITO_BANCARIO", QString::fromUtf8("Ocorrência"), 80);
    grdOcorrencias->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 400);
    grdOcorrencias->setDataSource(&DS_Ocorrencias);
    layout->addWidget(grdOcorrencias, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    b_processa = new ui::Button(this, "b_processa", QString::fromUtf8("&Processa Retorno (substituto)"));
    // Stays disabled until setB_ProcessaEnabled is called through the interface, and
    // B_ProcessaClick disables it again when it finishes.
    b_processa->setEnabled(false);
    b_processa->setToolTip(QString::fromUtf8("O processamento do retorno é feito pelo sistema ORBEK principal; "
                                          "aqui um substituto baixa os pagamentos confirmados."));
    // The lambda drops the count that B_ProcessaClick returns, which only a direct caller can use.
    b_processa->OnClick = [this](QObject* s) { B_ProcessaClick(s); };
    botoes->addWidget(b_processa);
    layout->addLayout(botoes);

    // The result rows open first because the occurrences take their parameters from the current
    // one.
    Q_Retorno_.Open();
    Q_Ocorrencias.Open();
    formataValoresBanco(Q_Retorno_, {"VALOR_PAGAMENTO"});
}

HostProcessarRetorno::~HostProcessarRetorno() {
    // As on the payment screen, what outlives the data sources is unlinked first: the two grids,
    // and Q_Ocorrencias, which is declared before DS_Retorno and destroyed after it.
    Q_Ocorrencias.setDataSource(nullptr);
    DBGrid1->setDataSource(nullptr);
    grdOcorrencias->setDataSource(nullptr);
}

// Gives the text exactly as typed; surrounding blanks are kept, although B_LeClick ignores them
// when it tests for an empty path.
std::string HostProcessarRetorno::Edit2() const { return Edit2_->Text().toStdString(); }

int HostProcessarRetorno::B_ProcessaClick(QObject*) {
    if (!Q_Retorno_.Active() || Q_Retorno_.IsEmpty()) return 0;
    int baixados = 0;
    db::EmTransacao(banco_, "processa_retorno", [&] {
        // Goes through the whole result from the top, whatever row the user was on, and leaves the
        // cursor at the end.
        for (Q_Retorno_.First(); !Q_Retorno_.Eof(); Q_Retorno_.Next()) {
            // A confirmed payment ("OK", not a scheduling confirmation) of an instruction of a batch.
            if (textoCampo(Q_Retorno_, "SITUACAO") != "OK" || Q_Retorno_.FieldByName("AGENDAMENTO").asFloat() != 0 ||
                Q_Retorno_.FieldByName("ID_TITULO_PAGAR_MODALIDADE").isNull() || Q_Retorno_.FieldByName("DATA_PAGAMENTO").isNull())
                continue;
            db::Query q(banco_);
            q.SQL().Add("select pkg_retorno_pagamento.baixa_pagamento(:MODALIDADE::double precision, :DATA::timestamp,"
                        " :VALOR::double precision) as baixado from dual");
            q.ParamByName("MODALIDADE").setValue(Q_Retorno_.FieldByName("ID_TITULO_PAGAR_MODALIDADE").value());
            q.ParamByName("DATA").setValue(Q_Retorno_.FieldByName("DATA_PAGAMENTO").value());
            q.ParamByName("VALOR").setValue(Q_Retorno_.FieldByName("VALOR_PAGAMENTO").value());
            q.Open();
            // Only rows the database function reports as settled are counted. With five rows,
            // three of them confirmed and one of those answered false, the message and the result
            // say 2.
            if (q.FieldByName("BAIXADO").asBoolean()) ++baixados;
        }
    });
    // Keeps the same result from being settled again by a second click; the button must be enabled
    // anew through setB_ProcessaEnabled.
    b_processa->setEnabled(false);
    ui::information(QString::fromUtf8("%1 pagamento(s) baixado(s).").arg(baixados));
    return baixados;
}

void HostProcessarRetorno::setLabel8(const std::string& Caption) { ui::setCaption(Label8, ui::qs(Caption)); }

void HostProcessarRetorno::setB_ProcessaEnabled(bool Enabled) { b_processa->setEnabled(Enabled); }

void HostProcessarRetorno::B_LeClick(QObject*) {
    bool numero = false;
    // The flag separates a failed conversion from a number: " 237 " gives 237, while "237x" and an
    // empty text fail. Zero and negative codes convert but are refused by the next test.
    const int codigoBanco = edtBanco->Text().trimmed().toInt(&numero);
    if (!numero || codigoBanco <= 0) {
        ui::information(QString::fromUtf8("Informe o código do banco!"));
        edtBanco->setFocus();
        return;
    }
    if (Edit2_->Text().trimmed().isEmpty()) {
        ui::information(QString::fromUtf8("Informe o arquivo retorno!"));
        return;
    }
    Q_BancoRetorno.Close();
    Q_BancoRetorno.ParamByName("codigo_banco").setValue(codigoBanco);
    Q_BancoRetorno.Open();
    // A bank without a row is not an error here: it gives an empty layout, and the reader's name
    // is still worked out from the code alone.
    const std::string leiaute = Q_BancoRetorno.IsEmpty() ? std::string() : textoCampo(Q_BancoRetorno, "LEIAUTE_PAGFOR");
    Q_BancoRetorno.Close();
    const std::string nome = LeitorRetornoDoBanco(codigoBanco, leiaute);
    // As with the writer, a missing lookup function and an unknown name both give null, and the
    // pointer's type is taken on trust.
    auto leitor = reinterpret_cast<LeitorRetorno>(exportacao_ ? exportacao_(nome) : nullptr);
    if (!leitor) {
        ui::error(QString::fromUtf8("A rotina %1 não foi encontrada na biblioteca Brevok_3.").arg(ui::qs(nome)));
        return;
    }
    TF_Processar_Retorno* F_Processar_Retorno = this;
    // This method does not touch the result rows, the label or the process button itself; the
    // reader reaches them through the interface it is given. Errors it raises are handled by
    // guarded.
    ui::guarded(this, [&] { leitor(&F_Processar_Retorno); });
}

} // namespace orbek::host
