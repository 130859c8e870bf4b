/*
 * Runs the dialog that previews or prints a stored document model. Leaving the code field loads
 * the model and builds a panel of inputs from its parameters; the inputs later become the values
 * bound to the model's statements, whose rows fill either word-processor copies or a report. The
 * buttons and the calls without a screen meet in Executa, which reads the model again and picks
 * one of four paths. The panel's inputs, the full parameter list and the generated copies are
 * shared state, and a change of code empties them. Inputs have to exist before values can be put
 * into them.
 */
#include "edoc/prints/u_imprime_documento.h"

#include "forms/u_pesquisa_global5.h"
#include "forms/u_preview.h"
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/report/fila_impressora.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report_error.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrinter>
#include <QScreen>

namespace orbek {

namespace {

QString qsImprime(const std::string& s) { return QString::fromStdString(s); }
QString u8Imprime(const char* s) { return QString::fromUtf8(s); }
// Goes through QString so that accented letters are raised too, which a bytewise conversion of
// UTF-8 would miss. The result is the key under which parameter names are compared and stored.
std::string maiusculasImprime(const std::string& s) { return qsImprime(s).toUpper().toStdString(); }

db::Database& bancoImprime() { return db::databaseByAlias(db::kDataBaseAlias); }

enum class TipoEntradaParametro { Texto, Data, Lista, Nenhuma };

TipoEntradaParametro tipoEntradaParametro(const std::string& tipo) {
    // Case is ignored here, while tipoComandoParametro compares the kind as stored. A kind stored
    // as "DATA" therefore gets a date input but the Unknown statement type, and its value is bound
    // as text.
    const QString t = qsImprime(tipo).trimmed().toUpper();
    if (t == u8Imprime("CARACTER") || t == u8Imprime("NUMÉRICO")) return TipoEntradaParametro::Texto;
    if (t == u8Imprime("DATA")) return TipoEntradaParametro::Data;
    if (t == u8Imprime("LISTA DE VALORES")) return TipoEntradaParametro::Lista;
    return TipoEntradaParametro::Nenhuma;
}

// The statement type of a parameter's kind, compared as stored.
db::FieldType tipoComandoParametro(const std::string& tipo) {
    const QString t = qsImprime(tipo).trimmed();
    if (t == u8Imprime("Caracter")) return db::FieldType::String;
    if (t == u8Imprime("Numérico")) return db::FieldType::Float;
    if (t == u8Imprime("Data")) return db::FieldType::DateTime;
    return db::FieldType::Unknown;
}

// A text as the value of a statement parameter of that type (a number accepts a decimal comma; a
// text that is not one binds as null, as an empty one).
db::Value valorTextoParametro(const QString& texto, db::FieldType tipo) {
    const QString t = texto.trimmed();
    if (tipo == db::FieldType::Float) {
        if (t.isEmpty()) return db::Value();
        const auto n = db::parseFloat(t.toStdString());
        return n ? db::Value(*n) : db::Value();
    }
    if (tipo == db::FieldType::DateTime) {
        if (t.isEmpty()) return db::Value();
        const auto d = db::DateTime::parse(t.toStdString());
        return d ? db::Value(*d) : db::Value();
    }
    // Other types keep the text untouched, outer spaces included, and an empty one stays an empty
    // text instead of becoming null.
    return db::Value(texto.toStdString());
}

db::Value valorDataParametro(const QDate& d) {
    // An invalid date binds as null, as an empty text does for a date parameter.
    if (!d.isValid()) return db::Value();
    return db::Value(db::DateTime::fromDate(d.year(), d.month(), d.day()));
}

// Gives the non-blank lines of a list input: "10", an empty line and "20" become two entries. Only
// the carriage return is removed; spaces around a value stay part of it.
QStringList linhasListaParametro(const QString& texto) {
    QStringList r;
    for (QString l : texto.split(QLatin1Char('\n'))) {
        l.remove(QLatin1Char('\r'));
        if (!l.trimmed().isEmpty()) r << l;
    }
    return r;
}

QString mensagemErroImprime(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    setCaption(u8Imprime("Impressão de Documentos"));
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(new ui::Label(linha, QStringLiteral("lblModelo"), QStringLiteral("Modelo:")));
    edtDocumento = new ui::Edit(linha, QStringLiteral("edtDocumento"));
    edtDocumento->setFixedWidth(80);
    btnDocumento = new ui::SpeedButton(linha, QStringLiteral("btnDocumento"), QStringLiteral("..."),
                                       QStringLiteral("Pesquisa Modelo"));
    lblDocumento = new ui::Label(linha, QStringLiteral("lblDocumento"), QStringLiteral("<Nenhum>"));
    lblDocumento->setTextFormat(Qt::PlainText);
    lblDocumento->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    h->addWidget(edtDocumento);
    h->addWidget(btnDocumento);
    h->addWidget(lblDocumento, 1);
    gbParametros = new ui::GroupBox(this, QStringLiteral("gbParametros"), u8Imprime("Parâmetros"));
    gbParametros->setMinimumHeight(alturaPainel_);
    formLayout()->addWidget(linha);
    formLayout()->addWidget(gbParametros, 1);
    resize(520, 145);

    btnDocumento->OnClick = ui::handler(this, &TF_ImprimeDocumento::btnDocumentoClick);
    edtDocumento->OnExit = ui::handler(this, &TF_ImprimeDocumento::edtDocumentoExit);
    // Enter does the same as leaving the field, so the panel can appear while the focus is still
    // on the code.
    edtDocumento->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) edtDocumentoExit(edtDocumento);
    };
    edtDocumento->OnChange = [this](QObject*) { NovoDocumento = edtDocumento->text(); };
    edtDocumento->OnEnter = [this](QObject*) { NovoDocumento.clear(); };
    OnClose = [this](QObject*, ui::CloseAction&) { FormClose(); };
    DiretorioTemp = PastaTemporariaPrivada();
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() = default;

double TF_ImprimeDocumento::idModelo() const {
    const auto n = db::parseFloat(edtDocumento->text().trimmed().toStdString());
    // Text that is not a number gives -1, and edtDocumentoExit takes a negative id as no model
    // without asking the database.
    return n ? *n : -1;
}

// Finds an input by parameter name, ignoring case. The pointer leads into entradas_, so it must
// not be kept across LimpaParametros or CriaParametros. Internal parameters and kinds without an
// input are not in that list and give null.
const TF_ImprimeDocumento::Entrada* TF_ImprimeDocumento::entrada(const std::string& Nome) const {
    const std::string nome = maiusculasImprime(Nome);
    for (const Entrada& e : entradas_)
        if (maiusculasImprime(e.parametro.nome) == nome) return &e;
    return nullptr;
}

QWidget* TF_ImprimeDocumento::EntradaParametro(const std::string& Nome) const {
    const Entrada* e = entrada(Nome);
    return e ? e->entrada : nullptr;
}

ui::Label* TF_ImprimeDocumento::DescricaoParametro(const std::string& Nome) const {
    const Entrada* e = entrada(Nome);
    return e ? e->descricao : nullptr;
}

void TF_ImprimeDocumento::btnDocumentoClick(QObject*) {
    edtDocumento->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select id_modelo_documento as \"Código\", descricao as \"Descrição\" from orbek.modelo_documento"
        " where orbek.modelo_documento_permitido(id_modelo_documento) /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 1, 2, pgWordSearch);
    if (v.isNullOrEmpty()) return;
    // Setting the text does not run the exit handler, so the next line calls it to load the chosen
    // model.
    edtDocumento->setText(qsImprime(db::generalNumber(v.toDouble(), 15)));
    edtDocumentoExit(edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoExit(QObject*) {
    const QString texto = edtDocumento->text();
    // The comparison is on the exact text. Any change, even back to a code used before, drops the
    // panel with what was typed in it and the copies generated so far; an unchanged text keeps
    // them.
    if (texto != AntigoDocumento) {
        AntigoDocumento = texto;
        LimpaParametros();
        documentos_.clear();
    }
    // Leaving the field again must not build the panel twice, so a filled parameter list ends the
    // handler here. For an unknown code both lists are still empty, so the lookup and its warning
    // come again on the next exit.
    if (texto.trimmed().isEmpty() || !entradas_.empty() || !todosParametros_.empty()) return;
    const double id = idModelo();
    const std::optional<ModeloDocumento> m = id < 0 ? std::nullopt : LeModeloPermitido(bancoImprime(), id);
    if (!m) {
        lblDocumento->setText(QStringLiteral("<Nenhum>"));
        ui::warning(u8Imprime("Atenção! Documento não localizado. Por favor verifique."));
        edtDocumento->setFocus();
        // The lines below read m, which holds nothing in this branch, so they count on Abort not
        // coming back.
        Abort();
    }
    lblDocumento->setText(qsImprime(m->descricao));
    CriaParametros(id);
}

void TF_ImprimeDocumento::LimpaParametros() {
    // The inputs and their descriptions are deleted at once and so leave the box's child list.
    // What remains there, the captions and search buttons, goes through deleteLater, because
    // deleting a child inside the next loop would change the list being walked.
    for (Entrada& e : entradas_) {
        delete e.entrada;
        delete e.descricao;
    }
    for (QObject* o : gbParametros->children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->deleteLater();
    entradas_.clear();
    todosParametros_.clear();
    // These are the heights of an empty panel and its window; CriaParametros adds to both, so its
    // starting value of 145 has to match the one used here.
    alturaPainel_ = 25;
    gbParametros->setMinimumHeight(alturaPainel_);
    lblDocumento->setText(QStringLiteral("<Nenhum>"));
    resize(width(), 145);
}

void TF_ImprimeDocumento::CriaParametros(double IdModelo) {
    // The full list is kept, internal parameters included, because ParametrosDosComandos needs
    // their types even though they get no input.
    todosParametros_ = ParametrosModelo(bancoImprime(), IdModelo, true);
    // The window may grow to the screen height less 70, so 1010 on a screen 1080 high. Without a
    // screen, 10000 serves as a limit that is hardly ever reached.
    const int limite = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() - 70 : 10000;
    int y = 0;
    int altura = 145;
    for (const ParametroModelo& p : todosParametros_) {
        if (p.interno) continue;  // internal parameters are not asked
        const TipoEntradaParametro tipo = tipoEntradaParametro(p.tipo);
        alturaPainel_ += 25;
        altura += 25;
        auto* rotulo = new ui::Label(gbParametros, qsImprime("lbl" + p.nome), qsImprime(p.label));
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, y + 28, 100, 17);
        Entrada e;
        e.parametro = p;
        const QString nome = qsImprime(p.nome);
        if (tipo == TipoEntradaParametro::Texto) {
            auto* edit = new ui::Edit(gbParametros, nome);
            edit->setText(qsImprime(p.valorDefault));
            edit->setGeometry(104, y + 25, p.tamanho, 21);
            edit->Tag = p.ordem;
            e.entrada = edit;
            if (p.pesquisaDescricao) {
                // The handlers outlive this loop, so they carry their own copy of the name and
                // look the input up again each time they run.
                const std::string n = p.nome;
                edit->OnExit = [this, n](QObject*) { EditParametroExit(n); };
                edit->OnKeyDown = [this, n](QObject*, int& Key, Qt::KeyboardModifiers) {
                    if (Key == Qt::Key_F3) PesquisaParametroClick(n);
                };
            }
        } else if (tipo == TipoEntradaParametro::Data) {
            auto* data = new ui::DateEdit(gbParametros, nome);
            // A date input starts at today and not at the parameter's default. Since
            // ParametrosDosComandos lets inputs replace defaults, the date shown is the one used.
            data->setDate(QDate::currentDate());
            data->setGeometry(104, y + 25, p.tamanho, 21);
            data->Tag = p.ordem;
            e.entrada = data;
        } else if (tipo == TipoEntradaParametro::Lista) {
            auto* lista = new ui::Memo(gbParametros, nome);
            lista->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            lista->setGeometry(104, y + 25, p.tamanho, 50);
            lista->Tag = p.ordem;
            e.entrada = lista;
            // A list takes 25 + 28 = 53 of height against 25 for the others. One text and one list
            // make the panel 25 + 25 + 53 = 103 high and the window 145 + 78 = 223.
            alturaPainel_ += 28;
            altura += 28;
            if (p.pesquisaDescricao) {
                const std::string n = p.nome;
                lista->OnKeyDown = [this, n](QObject*, int& Key, Qt::KeyboardModifiers) {
                    if (Key == Qt::Key_F3) PesquisaListaClick(n);
                };
            }
        }
        if (p.pesquisaDescricao && tipo != TipoEntradaParametro::Nenhuma) {
            auto* botao = new ui::SpeedButton(gbParametros, qsImprime("psq" + p.nome), QStringLiteral("..."));
            botao->setAutoRaise(true);
            botao->setGeometry(104 + p.tamanho + 2, y + 25, 23, 21);
            const std::string n = p.nome;
            if (tipo == TipoEntradaParametro::Lista) {
                botao->OnClick = [this, n](QObject*) { PesquisaListaClick(n); };
            } else {
                e.descricao = new ui::Label(gbParametros, qsImprime("lblPsq" + p.nome));
                e.descricao->setTextFormat(Qt::PlainText);
                e.descricao->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
                e.descricao->setGeometry(104 + p.tamanho + 27, y + 28, 300, 17);
                if (tipo == TipoEntradaParametro::Texto) botao->OnClick = [this, n](QObject*) { PesquisaParametroClick(n); };
            }
        }
        y += tipo == TipoEntradaParametro::Lista ? 50 : 25;
        // A kind without an input keeps its caption and its place in the panel but gets no entry,
        // so its default value is what the statements receive.
        if (e.entrada) entradas_.push_back(e);
    }
    gbParametros->setMinimumHeight(alturaPainel_);
    resize(width(), std::min(altura, limite));
}

// Gives the current inputs to the lookup statements. Unlike ParametrosDosComandos it leaves out
// internal parameters and defaults, passes edits as text whatever their kind, and takes only the
// first line of a list. It writes nothing to the database.
ParametrosComando TF_ImprimeDocumento::ValoresPesquisa() const {
    ParametrosComando r;
    for (const Entrada& e : entradas_) {
        const std::string nome = maiusculasImprime(e.parametro.nome);
        if (auto* edit = qobject_cast<ui::Edit*>(e.entrada)) r[nome] = {db::Value(edit->text().toStdString()), db::FieldType::String};
        else if (auto* data = qobject_cast<ui::DateEdit*>(e.entrada)) r[nome] = {valorDataParametro(data->Date()), db::FieldType::DateTime};
        else if (auto* lista = qobject_cast<ui::Memo*>(e.entrada))
            r[nome] = {db::Value(lista->Lines().value(0).toStdString()), db::FieldType::String};
    }
    return r;
}

ParametrosComando TF_ImprimeDocumento::ParametrosDosComandos(bool EscreveListas) {
    ParametrosComando r;
    // Every parameter of the model (internal ones too) types the statement parameters of its name;
    // the ones shown give their default value.
    for (const ParametroModelo& p : todosParametros_) {
        // An internal parameter enters the map with its type and no value, so the statements still
        // know how to bind its name.
        ValorParametroModelo v;
        v.tipo = tipoComandoParametro(p.tipo);
        if (!p.interno) v.valor = valorTextoParametro(qsImprime(p.valorDefault), v.tipo);
        r[maiusculasImprime(p.nome)] = v;
    }
    // Then the panel's inputs.
    for (const Entrada& e : entradas_) {
        // Finds the entry made by the loop above, since the inputs come from the same parameter
        // list; its type is already set. The input then replaces the default, so a numeric field
        // with default "1,5" that the user clears binds as null and not as 1.5.
        ValorParametroModelo& v = r[maiusculasImprime(e.parametro.nome)];
        if (auto* edit = qobject_cast<ui::Edit*>(e.entrada)) {
            v.valor = valorTextoParametro(edit->text(), v.tipo);
        } else if (auto* data = qobject_cast<ui::DateEdit*>(e.entrada)) {
            v.valor = v.tipo == db::FieldType::DateTime ? valorDataParametro(data->Date()) : db::Value(data->text().toStdString());
        } else if (auto* lista = qobject_cast<ui::Memo*>(e.entrada)) {
            v.valor = db::Value(lista->Text().toStdString());
            if (EscreveListas) {
                // The parameter's ordem is the key of its rows in the helper table. Clearing the
                // key first removes the lines of an earlier run; an empty list thus leaves no
                // rows. The bound value above still holds the whole text.
                LimpaClausulaIn(e.parametro.ordem);
                std::vector<db::Value> linhas;
                for (const QString& l : linhasListaParametro(lista->Text())) linhas.emplace_back(l.toStdString());
                InsereClausulaIn(e.parametro.ordem, linhas);
            }
        }
    }
    return r;
}

void TF_ImprimeDocumento::EditParametroExit(const std::string& Nome) {
    const Entrada* e = entrada(Nome);
    if (!e || !e->descricao) return;
    auto* edit = qobject_cast<ui::Edit*>(e->entrada);
    if (!edit) return;
    // An emptied field clears its description without running the lookup statement.
    if (edit->text().isEmpty()) {
        e->descricao->clear();
        return;
    }
    const std::string comando = ComandoPesquisaParametro(bancoImprime(), idModelo(), Nome);
    if (comando.empty()) return;
    e->descricao->setText(DescricaoPesquisa(bancoImprime(), comando, edit->text().toStdString(), ValoresPesquisa()));
}

// Opens the search window with the parameter's lookup statement and the panel's current values. A
// null result means either that the parameter has no statement or that nothing was chosen, and
// both callers then leave their input unchanged.
db::Value TF_ImprimeDocumento::AbrePesquisa(const std::string& Nome, int CampoPadrao, int OperadorPadrao) {
    const std::string comando = ComandoPesquisaParametro(bancoImprime(), idModelo(), Nome);
    if (comando.empty()) return {};
    ParametrosPesquisa valores;
    for (const auto& [nome, v] : ValoresPesquisa()) valores.emplace_back(nome, v.valor);
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    db::Value escolhido;
    // The lookup statement is the model's: it runs read-only too.
    EmLeituraSomente(bancoImprime(), [&] {
        escolhido = F_PesquisaGlobal5->Open(comando, 1, CampoPadrao, OperadorPadrao, pgWordSearch, {}, valores);
    });
    return escolhido;
}

void TF_ImprimeDocumento::PesquisaParametroClick(const std::string& Nome) {
    const Entrada* e = entrada(Nome);
    auto* edit = e ? qobject_cast<ui::Edit*>(e->entrada) : nullptr;
    if (!edit) return;
    const db::Value escolhido = AbrePesquisa(Nome, 1, 2);
    if (!escolhido.isNull()) {
        edit->setText(qsImprime(escolhido.toString()));
        // The new text does not run the field's exit handler, so the description is refreshed by
        // hand.
        EditParametroExit(Nome);
    }
    edit->setFocus();
}

void TF_ImprimeDocumento::PesquisaListaClick(const std::string& Nome) {
    const Entrada* e = entrada(Nome);
    auto* lista = e ? qobject_cast<ui::Memo*>(e->entrada) : nullptr;
    if (!lista) return;
    ParametrosDosComandos(true);  // the lists as the lookup may read them
    const db::Value escolhido = AbrePesquisa(Nome, 2, 3);
    if (!escolhido.isNull()) {
        QString texto = lista->Text();
        // A choice is added as a new line and never replaces the list: "10" followed by a choice
        // of 25 gives two lines. The break is added only when the text does not already end with
        // one.
        if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n'))) texto += QLatin1Char('\n');
        lista->setText(texto + qsImprime(escolhido.toString()));
    }
    lista->setFocus();
}

void TF_ImprimeDocumento::B_ImprimeClick(QObject*) { B_VisualizaClick(B_Imprime); }

// The sender decides the mode: only the preview button previews. B_ImprimeClick passes its own
// button for this reason, and SemTela goes to Executa directly to state the mode itself.
void TF_ImprimeDocumento::B_VisualizaClick(QObject* Sender) { Executa(Sender, Sender == B_Visualiza); }

void TF_ImprimeDocumento::Executa(QObject* Sender, bool Visualizar) {
    if (edtDocumento->text().trimmed().isEmpty()) {
        ui::warning(u8Imprime("Informe um modelo antes !!!"), u8Imprime(kTituloAdvertencia));
        return;
    }
    ModeloDocumento modelo;
    try {
        // The model is read again at each run, so a permission or a model changed since the panel
        // was built counts. A model not found is thrown to share the message of a failed read.
        const std::optional<ModeloDocumento> m = LeModeloPermitido(bancoImprime(), idModelo());
        if (!m) throw std::runtime_error("sem modelo");
        modelo = *m;
    } catch (const std::exception&) {
        // As a word-processor model without a file: its materialising step says so.
        ui::error(u8Imprime(kMsgProblemaModelo), u8Imprime(kTituloAdvertencia));
        modelo = ModeloDocumento{};
        modelo.id = idModelo();
    }
    // Drops the copies of the run before, so that a failure in GeraDocumentos leaves the list
    // empty and not filled with old files.
    documentos_.clear();
    if (Visualizar)
        modelo.relatorio() ? VisualizaRelatorio(modelo) : VisualizaDocumento(Sender, modelo);
    else
        modelo.relatorio() ? ImprimeRelatorio(modelo) : ImprimeDocumento(Sender, modelo);
}

bool TF_ImprimeDocumento::GeraDocumentos(const ModeloDocumento& Modelo) {
    try {
        // Writing the lists comes before the statements run, because those may read them from the
        // helper table. documentos_ is assigned only after values, queries and merge have all
        // succeeded; an exception on the way becomes a warning and false.
        const ParametrosComando valores = ParametrosDosComandos(true);
        const std::vector<DadosComando> dados =
            ExecutaComandosModelo(bancoImprime(), ComandosDadosModelo(bancoImprime(), Modelo.id), valores, false);
        const std::string pasta = CriaPastaTemporaria("documentos-");
        documentos_ = SubstituiCampos(Modelo, dados, true, pasta, Modelo.nomeArquivo);
        return true;
    } catch (const std::exception& e) {
        ui::warning(u8Imprime(kMsgModeloOpenOffice) + QStringLiteral("\r\n\r\n") + mensagemErroImprime(e), u8Imprime(kTituloAdvertencia));
        return false;
    }
}

void TF_ImprimeDocumento::VisualizaDocumento(QObject*, const ModeloDocumento& Modelo) {
    Software = DetectaEditorTexto();
    if (Software == kEditorNenhum) {
        ui::error(u8Imprime(kMsgSemEditor), u8Imprime(kTituloAdvertencia));
        return;
    }
    if (GeraDocumentos(Modelo)) VisualizaCopias(documentos_);
    ui::information(u8Imprime(kMsgProcessoConcluido), u8Imprime(kTituloAviso));
}

void TF_ImprimeDocumento::ImprimeDocumento(QObject*, const ModeloDocumento& Modelo) {
    // The editor is looked for first, so that without one no statement is run and no file is
    // written.
    Software = DetectaEditorTexto();
    if (Software == kEditorNenhum) {
        ui::error(u8Imprime(kMsgSemEditor), u8Imprime(kTituloAdvertencia));
        return;
    }
    // The copies are made before the print dialog opens, so a model that cannot be filled never
    // asks for a printer. GeraDocumentos has already shown its own warning by then.
    if (!GeraDocumentos(Modelo) || documentos_.empty()) return;
    if (!PrintDialog1->Execute()) return;  // cancelled: nothing printed, nothing said
    const QString impressora = PrintDialog1->printer().printerName();
    // A printer reporting no copy count still gets one copy.
    const int copias = std::max(1, PrintDialog1->printer().copyCount());
    try {
        ImprimeCopias(documentos_, impressora, copias, PausaFila);
    } catch (const report::PrinterQueueError& e) {
        ui::warning(e.message(), u8Imprime(kTituloAdvertencia));
        return;
    } catch (const ErroMesclaDocumento& e) {
        ui::warning(e.mensagem(), u8Imprime(kTituloAdvertencia));
        return;
    }
    ui::information(u8Imprime(kMsgProcessoConcluido), u8Imprime(kTituloAviso));
}

// Builds a report from the panel's values and keeps a share of it in UltimoRelatorio, which the
// next run replaces. Nothing is caught here, unlike in GeraDocumentos, so a failing statement
// reaches the caller as an exception.
std::shared_ptr<const report::Document> TF_ImprimeDocumento::NovoRelatorio(const ModeloDocumento& Modelo) {
    const ParametrosComando valores = ParametrosDosComandos(true);
    const auto dados = ExecutaComandosModelo(bancoImprime(), ComandosDadosModelo(bancoImprime(), Modelo.id), valores, false);
    UltimoRelatorio = GeraRelatorioModelo(bancoImprime(), Modelo, dados);
    return UltimoRelatorio;
}

void TF_ImprimeDocumento::VisualizaRelatorio(const ModeloDocumento& Modelo) { MostraPreview(this, NovoRelatorio(Modelo)); }

void TF_ImprimeDocumento::ImprimeRelatorio(const ModeloDocumento& Modelo) {
    report::printWithDialog(*NovoRelatorio(Modelo), this);
}

void TF_ImprimeDocumento::PreencheParametros(const ParametrosDocumento& Params) {
    for (const auto& [nome, valor] : Params) {
        // A name without an input gives null, the three casts below fail and the value is ignored.
        // A date text that cannot be parsed leaves the input's date as it was.
        QWidget* w = EntradaParametro(nome);
        if (auto* edit = qobject_cast<ui::Edit*>(w)) edit->setText(valor);
        else if (auto* data = qobject_cast<ui::DateEdit*>(w)) {
            const auto d = db::DateTime::parse(valor.toStdString());
            if (d) data->setDate(QDate(d->year(), d->month(), d->day()));
        } else if (auto* lista = qobject_cast<ui::Memo*>(w)) lista->setText(valor);
    }
}

// Drives the same dialog without showing it. The order matters: the exit handler builds the
// inputs, only then can Params fill them, and Executa reads them last.
void TF_ImprimeDocumento::SemTela(const ParametrosDocumento& Params, QObject* Sender, double ID, bool Visualizar) {
    edtDocumento->setText(qsImprime(db::generalNumber(ID, 15)));
    edtDocumentoExit(edtDocumento);
    PreencheParametros(Params);
    Executa(Sender, Visualizar);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(const ParametrosDocumento& Params, QObject* Sender, double ID) {
    SemTela(Params, Sender, ID, true);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(const ParametrosDocumento& Params, QObject* Sender, double ID) {
    SemTela(Params, Sender, ID, false);
}

void TF_ImprimeDocumento::FormClose() {
    // The run's copies stay in the private folder (removed when the program ends) so that a
    // preview still open in the desktop's program keeps its file.
    documentos_.clear();
}

} // namespace orbek
