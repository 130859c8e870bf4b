/*
 * Checks the SOAP layer in two stages, both driven by tab-separated module descriptions held in
 * this code. The first stage loads a description, builds or reads Contract objects against its
 * types and compares the XML exactly, including namespaces, member order and nil marks. The second
 * puts a Client on such a module, posts to a fake service in the same process and inspects the
 * request it received, the decoded result, the log or the error. Contracts refer to type
 * descriptions owned by their module, so a module has to outlive what is built from it. The fake
 * service finds its scripted reply by SOAP action, so a reply is registered before the call.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/net/soap_contract.h"
#include "tests/support/fake_soap_service.h"
#include "tests/support/soap_xml.h"

using namespace orbek::net;
using namespace orbek::net::soap;
using orbek::test::FakeSoapService;
using orbek::test::ScriptedReply;
using orbek::test::TestCertificateAuthority;

namespace {

// A small module with every feature the proxy modules use.
constexpr const char* kFixture =
    "module\tfx\tWSFixture\n"
    "I\tIFixture\tS\tS:IFixture/%operationName%\tdocument\n"
    "O\tIFixture\tConsulta\tConsultaResult\tRetornoOfPessoa\n"
    "P\tchave\tstring\t4\t-\t-\tr\n"
    "P\tcodigo\tInteger\t0\t-\t-\t-\n"
    "P\tids\tArrayOfint\t4\tA\tint\tr\n"
    "P\tsituacao\tSituacao\t0\tD:Dom.Enum\t-\tr\n"
    "P\tpessoa\tPessoa\t4\tD:Dom.Pessoas\t-\tr\n"
    "L\tPessoa2\tPessoa\n"
    "C\tPessoa\tPessoa\tD:Dom.Pessoas\n"
    "F\tNome\tstring\t5\t-\t-\n"
    "F\tIdade\tInteger\t1\t-\t-\n"
    "F\tAtivo\tBoolean\t1\t-\t-\n"
    "F\tSenha\tstring\t5\t-\ts\n"
    "F\tSituacao\tSituacao\t1\t-\t-\n"
    "F\tEndereco\tEndereco\t5\t-\t-\n"
    "F\tTelefones\tArrayOfstring\t5\tstring\t-\n"
    "F\tSaldo\tTXSDecimal\t5\t-\t-\n"
    "F\tPeso\tDouble\t1\t-\t-\n"
    "F\tFixo\tInteger\t0\t-\t-\n"
    "C\tEndereco\tEndereco\tD:Dom.Pessoas\n"
    "F\tCidade\tstring\t5\t-\t-\n"
    "C\tEmpresa3\tEmpresa\tD:Dom.Pessoas\n"
    "F\tNome\tstring\t5\t-\t-\n"
    "C\tEmpresa4\tEmpresa\tD:Dom\n"
    "F\tNome\tstring\t5\t-\t-\n"
    "C\tCarga\tCarga\tD:Dom.Carga\n"
    "F\tDono\tEmpresa3\t5\t-\t-\n"
    "F\tOutra\tEmpresa4\t5\t-\t-\n"
    "F\tPessoas\tArrayOfPessoa\t5\tPessoa\t-\n"
    "F\tSituacoes\tArrayOfSituacao\t5\tSituacao\t-\n"
    "F\tValores\tArrayOfanyType\t4\tanyType\t-\n"
    "C\tRetornoOfPessoa\tRetornoOfPessoaXy_Z1\tD:ZEZ.WebService\n"
    "F\tStatus\tBoolean\t1\t-\t-\n"
    "F\tMensagem\tstring\t5\t-\t-\n"
    "F\tObjeto\tPessoa\t5\t-\t-\n"
    "L\tEmpresa\tEmpresa3\n"
    "L\tEmpresa2\tEmpresa4\n"
    "A\tArrayOfstring\tArrayOfstring\tA\tstring\tstring\n"
    "A\tArrayOfint\tArrayOfint\tA\tInteger\tint\n"
    "A\tArrayOfPessoa\tArrayOfPessoa\tD:Dom.Pessoas\tPessoa\tPessoa\n"
    "A\tArrayOfSituacao\tArrayOfSituacao\tD:Dom.Enum\tSituacao\tSituacao\n"
    "A\tArrayOfanyType\tArrayOfanyType\tA\tVariant\tanyType\n"
    "E\tSituacao\tSituacao\tD:Dom.Enum\tNenhum,Ativo,Poupança\n";

// Loads the description once, on first use, and keeps it for the whole run. Type descriptions
// therefore keep their addresses, which the tests that compare type pointers rely on.
const Module& fixture() {
    static const auto m = Module::load(kFixture);
    return *m;
}

// Module::type gives null for an unknown name; throwing with that name turns a typing slip in a
// test into a readable failure instead of a null dereference.
const TypeDesc& typeOf(const char* name) {
    const TypeDesc* t = fixture().type(name);
    if (!t) throw std::logic_error(name);
    return *t;
}

const std::string kPessoas = "http://schemas.datacontract.org/2004/07/Dom.Pessoas";
const std::string kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// The contract written as the element `name` of its own namespace, without declaration.
std::string xmlOf(const Contract& c, XmlOptions options = {}) { return orbek::test::xmlDoContrato(c, options); }

// The document dies when this returns while callers go on using the contract, so readContract has
// to copy what it needs and keep no node or pointer into the parsed text.
std::unique_ptr<Contract> readXml(const std::string& xml, const TypeDesc& type, XmlOptions options = {}) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    return readContract(doc.document_element(), type, options);
}

// Gives a contract with no value set; the tests move it into a member or an array, which then owns
// it.
std::unique_ptr<Contract> make(const char* type) { return std::make_unique<Contract>(typeOf(type)); }

// Starts with a space because it is pasted into a start tag right after the default namespace. The
// comparisons are on exact text, so the attribute order matters too.
const std::string kXsiDecl = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

}  // namespace

// The third column of a member line holds its flags: 1 means it may be left out, 4 that it may be
// nil, 5 both. Fixo has 0, so a Pessoa with nothing set still writes it, as the zero of its
// Integer type, while an Endereco, whose one member has 5, ends up as an empty element.
TEST(SoapContract, NewContractIsItsElementAloneButAMemberWithoutFlagsIsAlwaysWritten) {
    EXPECT_EQ(xmlOf(*make("Endereco")), "<Endereco xmlns=\"" + kPessoas + "\"" + kXsiDecl + "/>");
    EXPECT_EQ(xmlOf(*make("Pessoa")), "<Pessoa xmlns=\"" + kPessoas + "\"" + kXsiDecl + "><Fixo>0</Fixo></Pessoa>");
    auto p = make("Pessoa");
    EXPECT_FALSE(p->stored("Nome"));
    EXPECT_TRUE(p->stored("Fixo"));  // no optional bit: always stored
}

// What decides whether a member is written is that it was set, not what it holds. Testing the
// value against a default instead would lose an intentional zero, false or empty string.
TEST(SoapContract, AnySetValueIsWrittenEvenEmptyZeroFalseOrTheFirstName) {
    struct Case {
        const char* member;
        std::function<void(Contract&)> set;
        std::string written;
    } cases[] = {
        {"Nome", [](Contract& c) { c.set("Nome", ""); }, "<Nome></Nome>"},
        {"Idade", [](Contract& c) { c.set("Idade", std::int32_t{0}); }, "<Idade>0</Idade>"},
        {"Ativo", [](Contract& c) { c.set("Ativo", false); }, "<Ativo>false</Ativo>"},
        {"Situacao", [](Contract& c) { c.setEnum("Situacao", "Nenhum"); }, "<Situacao>Nenhum</Situacao>"},
        {"Saldo", [](Contract& c) { c.set("Saldo", Decimal{"0.10"}); }, "<Saldo>0.10</Saldo>"},
        {"Peso", [](Contract& c) { c.set("Peso", 0.1); }, "<Peso>0.1</Peso>"},
    };
    for (const Case& k : cases) {
        auto p = make("Pessoa");
        k.set(*p);
        EXPECT_TRUE(p->stored(k.member)) << k.member;
        // Fixo comes last because members are written in the order the description declares them.
        // The decimal case keeps its trailing zero, as 0.10, since a Decimal carries text and not
        // a binary number.
        EXPECT_EQ(xmlOf(*p), "<Pessoa xmlns=\"" + kPessoas + "\"" + kXsiDecl + ">" + k.written + "<Fixo>0</Fixo></Pessoa>")
            << k.member;
    }
}

// Setting an empty Value means present without a value. A member with flags 5 writes that as nil;
// Idade, with flags 1, has no way to express it and disappears from the output.
TEST(SoapContract, NilOnlyWhereTheMemberIsNillable) {
    auto p = make("Pessoa");
    p->set("Idade", Value());     // optional, not nillable: left out, never nil
    p->set("Endereco", Value());  // nillable, present without an object
    p->set("Nome", Value());
    // Endereco was set before Nome yet comes after it: the declared order wins over the order of
    // the calls.
    EXPECT_EQ(xmlOf(*p), "<Pessoa xmlns=\"" + kPessoas + "\"" + kXsiDecl +
                             "><Nome xsi:nil=\"true\"/><Endereco xsi:nil=\"true\"/><Fixo>0</Fixo></Pessoa>");
    // A nil read for a member that may not be nil is not written back as nil either.
    auto back = readXml("<Pessoa xmlns=\"" + kPessoas + "\"" + kXsiDecl + "><Idade xsi:nil=\"true\"/></Pessoa>",
                        typeOf("Pessoa"));
    EXPECT_EQ(xmlOf(*back).find("Idade"), std::string::npos);
}

// Two classes may share the XML name Empresa and differ in namespace, so the module tells them
// apart by numbered names. The L lines add further names that lead to an already declared class,
// which is why the lookups are compared as pointers.
TEST(SoapContract, LikeNamedTypesKeepTheirClassesAndNamespaces) {
    const Module& m = fixture();
    EXPECT_EQ(m.type("Empresa"), m.type("Empresa3"));   // element class folded into its base
    EXPECT_EQ(m.type("Empresa2"), m.type("Empresa4"));
    EXPECT_NE(m.type("Empresa3"), m.type("Empresa4"));
    auto carga = make("Carga");
    auto dono = make("Empresa3");
    dono->set("Nome", "A");
    auto outra = make("Empresa4");
    outra->set("Nome", "B");
    carga->set("Dono", Value(std::move(dono)));
    carga->set("Outra", Value(std::move(outra)));
    // Dono and Outra belong to Carga's namespace, but the Nome inside each belongs to the
    // namespace of its own class and so redeclares the default one. Swapping the two classes would
    // yield XML that looks alike and means something else.
    EXPECT_EQ(xmlOf(*carga), "<Carga xmlns=\"http://schemas.datacontract.org/2004/07/Dom.Carga\"" + kXsiDecl +
                                 "><Dono><Nome xmlns=\"" + kPessoas + "\">A</Nome></Dono>"
                                 "<Outra><Nome xmlns=\"http://schemas.datacontract.org/2004/07/Dom\">B</Nome></Outra>"
                                 "<Valores xsi:nil=\"true\"/></Carga>");  // nillable only: always written
    // The assignment is checked against the described class, not the XML name; both classes are
    // called Empresa in XML, so a check by name would let this through.
    EXPECT_THROW(carga->set("Dono", Value(make("Empresa4"))), std::invalid_argument);
    // Registrations: numbered names carry their XML name as external name.
    std::vector<std::string> regs;
    for (const Registration& r : m.registrations())
        if (r.what == Registration::Class || r.what == Registration::ElementClass)
            regs.push_back(r.name + "=" + r.xmlName);
    // The order is that of the lines in the description, with Pessoa2 first although the class it
    // refers to is declared after it. The part after the equals sign is empty where the name
    // already equals the XML name.
    EXPECT_EQ(regs, (std::vector<std::string>{"Pessoa2=Pessoa", "Pessoa=", "Endereco=", "Empresa3=Empresa", "Empresa4=Empresa",
                                              "Carga=", "RetornoOfPessoa=RetornoOfPessoaXy_Z1", "Empresa=",
                                              "Empresa2=Empresa"}));
}

// The element holding an array takes the namespace of the class that owns the member, while its
// items take the namespace of the array type. The three arrays cover objects, enumeration values
// and items that carry their own type.
TEST(SoapContract, ArrayItemsTakeTheItemNameInTheArrayTypesNamespace) {
    auto carga = make("Carga");
    Array pessoas;
    auto p = make("Pessoa");
    p->set("Nome", "Ana");
    pessoas.emplace_back(std::move(p));
    pessoas.emplace_back();  // an item without object
    carga->set("Pessoas", Value(std::move(pessoas)));
    Array situacoes;
    // An EnumValue is a position in the declared list Nenhum, Ativo, Poupança counted from 0, so 2
    // is written as Poupança and 0 as Nenhum.
    situacoes.emplace_back(EnumValue{2});
    situacoes.emplace_back(EnumValue{0});
    carga->set("Situacoes", Value(std::move(situacoes)));
    Array valores;
    // An item of anyType has no declared type to go by, so it brings its type name along, and the
    // writer adds xsi:type and the declaration of the xs prefix.
    valores.emplace_back(AnyValue{"xs:int", "7"});
    carga->set("Valores", Value(std::move(valores)));
    const std::string xml = xmlOf(*carga);
    // The second item had no object and becomes a nil element instead of being dropped; otherwise
    // the positions of the items after it would shift.
    EXPECT_NE(xml.find("<Pessoas><Pessoa xmlns=\"" + kPessoas + "\"><Nome>Ana</Nome><Fixo>0</Fixo></Pessoa>"
                       "<Pessoa xmlns=\"" + kPessoas + "\" xsi:nil=\"true\"/></Pessoas>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Situacoes><Situacao xmlns=\"http://schemas.datacontract.org/2004/07/Dom.Enum\">Poupança"
                       "</Situacao><Situacao xmlns=\"http://schemas.datacontract.org/2004/07/Dom.Enum\">Nenhum"
                       "</Situacao></Situacoes>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Valores><anyType xmlns=\"" + kArrays +
                       "\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\"xs:int\">7</anyType></Valores>"),
              std::string::npos)
        << xml;
    // And they read back item by item.
    auto back = readXml(xml, typeOf("Carga"));
    // A reference into the contract, which stays its owner; it is valid as long as back lives.
    const auto& items = std::get<Array>(back->get("Pessoas").data);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::get<std::string>(std::get<std::unique_ptr<Contract>>(items[0].data)->get("Nome").data), "Ana");
    EXPECT_TRUE(items[1].empty());
    // The full comparison also covers the enumeration and anyType arrays, which are not examined
    // item by item.
    EXPECT_EQ(xmlOf(*back), xml);
}

// Elements are matched by namespace and local name, whatever prefix they use. The Idade in the
// foreign namespace is therefore not the member Idade, and an unknown element is skipped without
// failing the read.
TEST(SoapContract, ReadMarksOnlyThePresentElementsAndWritesTheSameBack) {
    // Prefixed names, an unknown element and a like-named element of another namespace.
    const std::string reply =
        "<r:Pessoa xmlns:r=\"" + kPessoas + "\" xmlns:o=\"urn:outro\"" + kXsiDecl +
        "><r:Nome>Zé</r:Nome><r:Desconhecido>x</r:Desconhecido><o:Idade>9</o:Idade>"
        "<r:Ativo>true</r:Ativo><r:Endereco><r:Cidade>Rio Verde</r:Cidade></r:Endereco>"
        "<r:Telefones><a:string xmlns:a=\"" + kArrays + "\">64 3620</a:string></r:Telefones><r:Fixo>3</r:Fixo></r:Pessoa>";
    auto p = readXml(reply, typeOf("Pessoa"));
    for (const char* m : {"Nome", "Ativo", "Endereco", "Telefones"}) EXPECT_TRUE(p->stored(m)) << m;
    // An element missing from the reply leaves its member unset, so writing the contract back does
    // not invent elements the sender left out.
    for (const char* m : {"Idade", "Senha", "Situacao", "Saldo", "Peso"}) EXPECT_FALSE(p->stored(m)) << m;
    const std::string written = xmlOf(*p);
    EXPECT_EQ(written, "<Pessoa xmlns=\"" + kPessoas + "\"" + kXsiDecl +
                           "><Nome>Zé</Nome><Ativo>true</Ativo><Endereco><Cidade>Rio Verde</Cidade></Endereco>"
                           "<Telefones><string xmlns=\"" + kArrays + "\">64 3620</string></Telefones>"
                           "<Fixo>3</Fixo></Pessoa>");
    // The first pass drops prefixes and foreign elements; reading its output once more has to give
    // the identical text, so nothing further is lost.
    EXPECT_EQ(xmlOf(*readXml(written, typeOf("Pessoa"))), written);
}

// A value that does not fit stops the whole read instead of leaving a default behind. Integer
// members are 32 bits wide, so 3000000000 fails against the maximum of 2147483647, and 1,5 fails
// because numbers in XML use a point whatever the locale.
TEST(SoapContract, ValuesTheMemberCannotHoldFailTheReadNamingThem) {
    struct Case {
        std::string element;
        std::vector<std::string> named;
    } cases[] = {
        {"<Situacao>poupança</Situacao>", {"\"poupança\"", "Situacao"}},  // names compare exactly
        {"<Situacao></Situacao>", {"\"\"", "Situacao"}},
        {"<Idade>12a</Idade>", {"Pessoa/Idade", "12a"}},
        {"<Idade>3000000000</Idade>", {"Pessoa/Idade"}},
        {"<Ativo>sim</Ativo>", {"Pessoa/Ativo", "sim"}},
        {"<Peso>1,5</Peso>", {"Pessoa/Peso", "1,5"}},
    };
    for (const Case& k : cases) {
        try {
            readXml("<Pessoa xmlns=\"" + kPessoas + "\">" + k.element + "</Pessoa>", typeOf("Pessoa"));
            ADD_FAILURE() << k.element;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BadReply);
            // Whoever reads the error has to find the cause in a large reply, so the text names
            // the member and, in most of these cases, the rejected value.
            for (const auto& n : k.named) EXPECT_NE(std::string(e.what()).find(n), std::string::npos) << e.what();
        }
    }
    // The same mistakes made by the calling code give invalid_argument, not Error: BadReply is
    // kept for what the other side sent. The setter does not convert either, so text is refused
    // for an Integer member.
    auto p = make("Pessoa");
    EXPECT_THROW(p->setEnum("Situacao", "Outro"), std::invalid_argument);
    EXPECT_THROW(p->set("Idade", "doze"), std::invalid_argument);
    EXPECT_THROW(p->set("Inexistente", "x"), std::invalid_argument);
}

// References are resolved while loading, so a slip in a description surfaces at once and not at
// the first call that uses the type. The four texts place the unknown name in a member, an array
// item, an element class and an operation result.
TEST(SoapContract, AReferenceToAnUndeclaredTypeStopsTheLoad) {
    const std::string cases[] = {
        "module\tx\tWSX\nC\tA\tA\tD:P\nF\tB\tTipoQueFalta\t1\t-\t-\n",
        "module\tx\tWSX\nA\tArrayOfB\tArrayOfB\tD:P\tTipoQueFalta\tB\n",
        "module\tx\tWSX\nL\tA2\tTipoQueFalta\n",
        "module\tx\tWSX\nI\tI\tS\tS:I/%operationName%\tdocument\nO\tI\tOp\tOpResult\tTipoQueFalta\n",
    };
    for (const auto& text : cases) {
        try {
            Module::load(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("TipoQueFalta"), std::string::npos) << e.what();
        }
    }
    // The flags known here are 1 and 4, alone or together; a 2 stops the load instead of being
    // ignored.
    EXPECT_THROW(Module::load("module\tx\tWSX\nC\tA\tA\tD:P\nF\tB\tstring\t2\t-\t-\n"), std::runtime_error);  // bit 2
}

// A member without flags is always written: a required date-time or decimal without a value makes
// the write fail naming it; an item type or element base the module lacks stops the load naming
// what refers to it.
TEST(SoapContract, RequiredValuesAndUnknownReferencesAreRefusedNamingThem) {
    // Both members have flags 0, so neither can be left out, and unlike an Integer they have no
    // neutral value to write in place of a missing one.
    const auto m = Module::load("module\tx\tWSX\nC\tReserva\tReserva\tD:P\n"
                                "F\tData\tTXSDateTime\t0\t-\t-\nF\tValor\tTXSDecimal\t0\t-\t-\n");
    Contract r(*m->type("Reserva"));
    try {
        xmlOf(r);
        ADD_FAILURE() << "written";
    } catch (const std::invalid_argument& e) {
        // Data is declared first, so it is the member the write stops at and names.
        EXPECT_NE(std::string(e.what()).find("Reserva.Data"), std::string::npos) << e.what();
    }
    // The failed write leaves the contract usable: with both values set, the same object writes
    // normally.
    r.set("Data", Value(DateTime{"2026-12-19T00:00:00"}));
    r.set("Valor", Value(Decimal{"1.5"}));
    EXPECT_NE(xmlOf(r).find("<Data>2026-12-19T00:00:00</Data><Valor>1.5</Valor>"), std::string::npos);
    // The element type is spelled out because nested braces alone give the compiler nothing to
    // deduce it from. Each entry pairs a description with the two names its error has to contain:
    // what is missing and what refers to it.
    for (const auto& [texto, nomes] : std::initializer_list<std::pair<const char*, std::pair<const char*, const char*>>>{
             {"module\tx\tWSX\nC\tC1\tC1\tD:P\nF\tItens\tArrayOfFalta\t5\tFalta\t-\n", {"ArrayOfFalta", "C1.Itens"}},
             {"module\tx\tWSX\nL\tElemento\tHolderQueFalta\n", {"Elemento", "HolderQueFalta"}}}) {
        try {
            Module::load(texto);
            ADD_FAILURE() << texto;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(nomes.first), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(nomes.second), std::string::npos) << e.what();
        }
    }
}

// The counts follow from the description. It has five parameters, but codigo lacks the r mark,
// which leaves 4 registered. The three element classes are the L lines. The 4 array item names are
// the class members with an item name in their fifth column; the ids parameter does not add to
// them.
TEST(SoapContract, FixtureSummaryCountsWhatItDeclares) {
    const Summary s = fixture().summary();
    EXPECT_EQ(s.interfaces, 1);
    EXPECT_EQ(s.operations, 1);
    EXPECT_EQ(s.registeredParameters, 4);
    EXPECT_EQ(s.classes, 6);
    EXPECT_EQ(s.elementClasses, 3);
    EXPECT_EQ(s.arrays, 5);
    EXPECT_EQ(s.enumerations, 1);
    EXPECT_EQ(s.enumerationValues, 3);
    EXPECT_EQ(s.arrayItemNames, 4);
}

// ---- calls against the fake service ----

namespace {

// The pattern S:IFixture/%operationName% from the description, with the namespace and the
// operation filled in. The fake service files its replies under this text.
const std::string kAction = "http://tempuri.org/IFixture/Consulta";

// Lists no host that may receive secrets over plain http, so a test that sends one has to add the
// host itself.
ClientSettings settingsFor(const FakeSoapService& service) {
    ClientSettings s;
    s.endpoint = service.endpoint();
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

// Wraps the members of a result in the response elements of Consulta. The prefixes a and i are
// declared here for the caller's use; any other prefix has to be declared inside the given
// fragment.
std::string resultPayload(const std::string& inner) {
    return "<ConsultaResponse xmlns=\"http://tempuri.org/\"><ConsultaResult "
           "xmlns:a=\"http://schemas.datacontract.org/2004/07/ZEZ.WebService\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + inner + "</ConsultaResult></ConsultaResponse>";
}

// Leaves out codigo and pessoa on purpose, so the requests also show what the client writes for
// parameters nobody supplied. The 1 is the position of Ativo in Situacao.
std::vector<Argument> arguments() {
    std::vector<Argument> args;
    args.push_back({"chave", "K1"});
    Array ids;
    ids.emplace_back(std::int32_t{4});
    ids.emplace_back(std::int32_t{5});
    args.push_back({"ids", Value(std::move(ids))});
    args.push_back({"situacao", Value(EnumValue{1})});
    return args;
}

// Returns the kind of the Error the call throws, and its text if asked for. The Transfer at the
// end is reached after ADD_FAILURE, so a call that succeeds fails the test whatever kind was
// expected.
ErrorKind failureOf(const Client& client, const std::vector<Argument>& args, std::string* message = nullptr) {
    try {
        client.call("Consulta", args);
    } catch (const Error& e) {
        if (message) *message = e.what();
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ErrorKind::Transfer;
}

}  // namespace

// The same reply is served in two charsets and the decoded strings are compared with UTF-8
// literals. The ã of João is one byte in ISO-8859-1 and two in UTF-8, so the second round passes
// only if the reply was converted.
TEST(SoapClient, PostsTheOperationWithItsActionAndReadsTheResultInAnyCharset) {
    for (const std::string charset : {"utf-8", "iso-8859-1"}) {
        FakeSoapService service;
        service.answer(kAction,
                       resultPayload("<a:Status>true</a:Status><a:Objeto xmlns:p=\"" + kPessoas +
                                     "\"><p:Nome>João</p:Nome><p:Situacao xmlns:e=\"x\">Poupança</p:Situacao>"
                                     "</a:Objeto>"),
                       charset);
        Client client(fixture(), "IFixture", settingsFor(service));
        auto result = client.call("Consulta", arguments());
        ASSERT_TRUE(result);
        // The result points at the description owned by the fixture module; comparing addresses is
        // enough, with no need to compare contents.
        EXPECT_EQ(&result->type(), &typeOf("RetornoOfPessoa"));
        EXPECT_TRUE(std::get<bool>(result->get("Status").data));
        EXPECT_FALSE(result->stored("Mensagem"));
        // Borrowed from the result, which owns the nested object, so it must not be used after the
        // result is gone.
        const auto& pessoa = *std::get<std::unique_ptr<Contract>>(result->get("Objeto").data);
        EXPECT_EQ(std::get<std::string>(pessoa.get("Nome").data), "João") << charset;
        EXPECT_EQ(pessoa.enumName("Situacao"), "Poupança") << charset;

        const auto seen = service.requests();
        ASSERT_EQ(seen.size(), 1u);
        // SOAP 1.1 sends the action as a quoted string, so the quotes are part of the header
        // value.
        EXPECT_EQ(seen[0].header("SOAPAction"), "\"" + kAction + "\"");
        EXPECT_NE(seen[0].header("Content-Type").find("text/xml; charset=utf-8"), std::string::npos);
        // Parameters appear in declared order, including the two not supplied: codigo as 0 and
        // pessoa, which is nillable, as nil. Each parameter whose type has its own namespace
        // declares it on the parameter element, unlike class members, where it first shows up on
        // the children.
        EXPECT_NE(seen[0].body.find(
                      "<Consulta xmlns=\"http://tempuri.org/\"><chave>K1</chave><codigo>0</codigo>"
                      "<ids xmlns=\"" + kArrays + "\"><int>4</int><int>5</int></ids>"
                      "<situacao xmlns=\"http://schemas.datacontract.org/2004/07/Dom.Enum\">Ativo</situacao>"
                      "<pessoa xmlns=\"" + kPessoas + "\" xsi:nil=\"true\"/></Consulta>"),
                  std::string::npos)
            << seen[0].body;
    }
}

TEST(SoapClient, AReplyWithoutDeclarationIsReadInTheCharsetOfItsContentType) {
    FakeSoapService service;
    // Cutting 38 characters removes the XML declaration, leaving the Content-Type header as the
    // one place that names the charset. The literal is split after the escape because a following
    // a is a hex digit and would be taken as part of it.
    const std::string latin1Body = FakeSoapService::envelope(resultPayload("<a:Mensagem>Poupan\xE7" "a</a:Mensagem>"))
                                       .substr(38);  // without the declaration
    service.answerRaw(kAction, ScriptedReply(200, latin1Body, "text/xml; charset=ISO-8859-1"));
    auto result = Client(fixture(), "IFixture", settingsFor(service)).call("Consulta", arguments());
    ASSERT_TRUE(result);
    // The single byte E7 has become C3 A7, the UTF-8 form of ç.
    EXPECT_EQ(std::get<std::string>(result->get("Mensagem").data), "Poupan\xC3\xA7" "a");
}

TEST(SoapClient, AFaultBecomesAnErrorWithItsFaultString) {
    FakeSoapService service;
    // The scripted fault carries a code and a text; the text has to come back both in the fault
    // object and in the message of the exception.
    service.fault(kAction, "s:Client", "Chave de acesso inválida");
    Client client(fixture(), "IFixture", settingsFor(service));
    try {
        client.call("Consulta", arguments());
        ADD_FAILURE();
    } catch (const FaultError& e) {
        EXPECT_EQ(e.fault().message, "Chave de acesso inválida");
        EXPECT_NE(std::string(e.what()).find("Chave de acesso inválida"), std::string::npos);
    }
    // Any other answer but a 2xx is an error too, never a result; a redirect is not followed.
    struct Case {
        // The redirect carries a well-formed envelope, so it is the status that makes the call
        // fail and not the content. Its Location leads back to the same server, where a followed
        // redirect would show up as a second request.
        ScriptedReply reply;
        const char* named;
    } cases[] = {
        {ScriptedReply(500, "<html>erro</html>", "text/html"), "500"},
        {ScriptedReply(302, FakeSoapService::envelope(resultPayload("")), "text/xml",
                       {{"Location", service.endpoint() + "2"}}),
         "302"},
    };
    for (const Case& k : cases) {
        // Forgets the requests of the fault call and of the previous case, so that the count of 1
        // below proves there was neither a retry nor a followed redirect.
        service.server().clearRequests();
        service.answerRaw(kAction, k.reply);
        std::string message;
        EXPECT_EQ(failureOf(client, arguments(), &message), ErrorKind::BadReply);
        EXPECT_NE(message.find(k.named), std::string::npos) << message;
        EXPECT_EQ(service.requests().size(), 1u);
    }
}

// Each case breaks one rule and keeps the other limits wide. A reply with a document type
// declaration is refused outright, so its external entity is not expanded. The 5000 letters exceed
// the 2000-byte limit, and Objeto, Endereco and Cidade alone nest three deep against a limit of 2.
TEST(SoapClient, RepliesItCannotTrustAreRefused) {
    struct Case {
        const char* what;
        std::string body;
        std::size_t maxBytes;
        int maxDepth;
        ErrorKind kind;
    } cases[] = {
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                    FakeSoapService::envelope(resultPayload("<a:Mensagem>&e;</a:Mensagem>")).substr(38),
         1u << 20, 64, ErrorKind::BadReply},
        {"size", FakeSoapService::envelope(resultPayload("<a:Mensagem>" + std::string(5000, 'x') + "</a:Mensagem>")),
         2000, 64, ErrorKind::TooLarge},
        {"depth", FakeSoapService::envelope(resultPayload("<a:Objeto><Endereco xmlns=\"" + kPessoas +
                                                          "\"><Cidade>X</Cidade></Endereco></a:Objeto>")),
         1u << 20, 2, ErrorKind::BadReply},
    };
    for (const Case& k : cases) {
        FakeSoapService service;
        service.answerRaw(kAction, ScriptedReply(200, k.body, "text/xml; charset=utf-8"));
        ClientSettings s = settingsFor(service);
        s.maxReplyBytes = k.maxBytes;
        s.xml.maxDepth = k.maxDepth;
        Client client(fixture(), "IFixture", s);
        // Size has a kind of its own, TooLarge, while a forbidden structure counts as BadReply;
        // callers can tell the two apart.
        EXPECT_EQ(failureOf(client, arguments()), k.kind) << k.what;
    }
}

// Senha carries the s mark in the description, which makes it a secret. The mark has two effects
// tested here: the call is refused over plain http unless the host is listed, and the value is
// blanked in logged text. The request on the wire still has to contain the real value.
TEST(SoapClient, SecretsTravelOnlyOverSafeTransportAndAreBlankedInLogs) {
    FakeSoapService service;
    service.answer(kAction, resultPayload("<a:Status>true</a:Status>"));
    // Builds a fresh argument list on each use, adding a Pessoa that has just its secret member
    // set.
    auto withSecret = [] {
        std::vector<Argument> args = arguments();
        auto p = std::make_unique<Contract>(typeOf("Pessoa"));
        p->set("Senha", "s3gr3d0");
        args.push_back({"pessoa", Value(std::move(p))});
        return args;
    };
    ClientSettings s = settingsFor(service);
    std::vector<std::string> logged;
    // Holds a reference to the vector, so the vector has to outlive the clients that are given
    // this callback.
    s.log = [&](std::string_view, const std::string& text) { logged.push_back(text); };
    {
        Client client(fixture(), "IFixture", s);  // plain http, no test host named
        EXPECT_EQ(failureOf(client, withSecret()), ErrorKind::InsecureCredentials);
        // The refusal comes before anything is sent, so the secret has not left the process by the
        // time the error is raised.
        EXPECT_EQ(service.requests().size(), 0u);
        // The check looks at the arguments and not at the operation: the same client and operation
        // go through once no secret is set.
        EXPECT_NO_THROW(client.call("Consulta", arguments()));  // without a secret it goes
    }
    // Drops what the call without a secret left behind, so the counts below belong to the second
    // client.
    service.server().clearRequests();
    logged.clear();
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    // A new client is built because the host was added to the settings after the first one had
    // been created from them.
    Client client(fixture(), "IFixture", s);
    client.call("Consulta", withSecret());
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_NE(service.requests()[0].body.find("<Senha>s3gr3d0</Senha>"), std::string::npos);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].find("s3gr3d0"), std::string::npos);
    // The first entry is the request. The element stays in place without its content, so the log
    // still shows that a password was sent.
    EXPECT_NE(logged[0].find("<Senha/>"), std::string::npos) << logged[0];
    // The true asks for the blanked form of the request text, the same treatment the log gets.
    EXPECT_EQ(client.requestText("Consulta", withSecret(), true).find("s3gr3d0"), std::string::npos);
}

// The server's certificate comes from the second authority while the client trusts the first one.
// Changing nothing but the trusted file makes the call succeed, which pins the failure on trust
// and not on the server or the certificate itself.
TEST(SoapClient, AnUntrustedCertificateAndATimeOutFail) {
    TestCertificateAuthority trusted;
    TestCertificateAuthority other("Outra CA");
    FakeSoapService service(other.issue());
    service.answer(kAction, resultPayload("<a:Status>true</a:Status>"));
    ClientSettings s = settingsFor(service);
    s.caBundleFile = trusted.caFile().string();
    EXPECT_EQ(failureOf(Client(fixture(), "IFixture", s), arguments()), ErrorKind::Tls);
    s.caBundleFile = other.caFile().string();
    EXPECT_NO_THROW(Client(fixture(), "IFixture", s).call("Consulta", arguments()));

    FakeSoapService slow;
    slow.answerRaw(kAction, ScriptedReply(200, FakeSoapService::envelope(resultPayload("")), "text/xml", {},
                                          std::chrono::milliseconds(3000)));
    ClientSettings t = settingsFor(slow);
    // The reply is held back for 3000 ms against a total limit of 300 ms. The connection itself
    // succeeds, so it is the total limit and not the connect limit that ends the call.
    t.totalTimeoutMs = 300;
    EXPECT_EQ(failureOf(Client(fixture(), "IFixture", t), arguments()), ErrorKind::Timeout);
}

// An RPC-style interface with section-5 encoding, as the postal-code service declares its own.
constexpr const char* kRpc =
    "module\tr\tWSR\n"
    "I\tIR\tU:urn:R-IR\turn:R-IR#%operationName%\trpc\n"
    "O\tIR\tConsulta\treturn\tItemArray\n"
    "P\tchave\tstring\t0\t-\t-\t-\ts\n"
    "P\tcodigo\tstring\t0\t-\t-\t-\n"
    "P\tlimite\tInteger\t0\t-\t-\t-\n"
    "O\tIR\tAS_Generica\treturn\tVariant\tx\n"
    "O\tIR\tAS_Executa\treturn\t-\tx\n"
    "C\tItem\tItem\tU:urn:Tipos\n"
    "F\tnome\tstring\t0\t-\t-\n"
    "F\tqtd\tInteger\t0\t-\t-\n"
    "A\tItemArray\tItemArray\tU:urn:Tipos\tItem\titem\n";

// In the rpc style parameters carry an xsi:type and no namespace, and a reply may place a value
// outside the response element and refer to it by id. The description marks chave with a final s,
// which makes this parameter a secret just like a marked class member.
TEST(SoapClient, RpcStyleEncodesTypedParametersAndReadsEncodedArraysOfStructs) {
    auto rpc = Module::load(kRpc);
    FakeSoapService service;
    ClientSettings s = settingsFor(service);
    std::vector<std::string> logged;
    s.log = [&](std::string_view, const std::string& text) { logged.push_back(text); };
    // Needed because chave is a secret and the service speaks plain http.
    s.plainHttpCredentialHosts = {"127.0.0.1"};
    Client client(*rpc, "IR", s);
    // The items come inline, by reference (href/id) and with a member left out.
    service.answer("urn:R-IR#Consulta",
                   "<NS1:ConsultaResponse xmlns:NS1=\"urn:R-IR\" xmlns:NS2=\"urn:Tipos\" "
                   "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                   "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:Item[3]\">"
                   "<item xsi:type=\"NS2:Item\"><nome xsi:type=\"xsd:string\">Cuiabá</nome><qtd>2</qtd></item>"
                   "<item href=\"#2\"/><x><nome>só nome</nome></x></return></NS1:ConsultaResponse>"
                   "<NS2:Item id=\"2\" xsi:type=\"NS2:Item\" xmlns:NS2=\"urn:Tipos\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><qtd>7</qtd><nome>Várzea</nome></NS2:Item>");
    std::vector<Argument> args;
    args.push_back({"chave", "segredo-123"});
    args.push_back({"codigo", "78005970"});
    args.push_back({"limite", std::int32_t{30}});
    // This operation returns an array, so the test takes the general Value form instead of the
    // contract that call returns in the other tests.
    Value v = client.callValue("Consulta", args);
    ASSERT_TRUE(std::holds_alternative<Array>(v.data));
    const Array& items = std::get<Array>(v.data);
    ASSERT_EQ(items.size(), 3u);
    const auto& first = *std::get<std::unique_ptr<Contract>>(items[0].data);
    EXPECT_EQ(std::get<std::string>(first.get("nome").data), "Cuiabá");
    EXPECT_EQ(std::get<std::int32_t>(first.get("qtd").data), 2);
    const auto& second = *std::get<std::unique_ptr<Contract>>(items[1].data);
    EXPECT_EQ(std::get<std::string>(second.get("nome").data), "Várzea");
    EXPECT_EQ(std::get<std::int32_t>(second.get("qtd").data), 7);
    const auto& third = *std::get<std::unique_ptr<Contract>>(items[2].data);
    EXPECT_EQ(std::get<std::string>(third.get("nome").data), "só nome");
    EXPECT_TRUE(third.get("qtd").empty());  // never sent: the caller reads it as 0

    ASSERT_EQ(service.requests().size(), 1u);
    const auto req = service.requests()[0];
    EXPECT_EQ(req.header("SOAPAction"), "\"urn:R-IR#Consulta\"");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(req.body.c_str()));
    // The document's first child is the Envelope. The loop compares local names because the client
    // is free to choose its prefixes, and it passes over anything that precedes the Body.
    pugi::xml_node body = doc.first_child().first_child();
    while (localName(body) != "Body") body = body.next_sibling();
    pugi::xml_node op = body.first_child();
    EXPECT_EQ(localName(op), "Consulta");
    EXPECT_EQ(namespaceOf(op), "urn:R-IR");
    std::string encodingStyle;
    // The prefix of the SOAP namespace is the client's choice, so just the ending of the attribute
    // name is compared.
    for (pugi::xml_attribute at = op.first_attribute(); at; at = at.next_attribute())
        if (std::string_view(at.name()).ends_with(":encodingStyle")) encodingStyle = at.value();
    EXPECT_EQ(encodingStyle, "http://schemas.xmlsoap.org/soap/encoding/");
    pugi::xml_node codigo = op.child("codigo");
    EXPECT_EQ(std::string(codigo.text().get()), "78005970");
    EXPECT_STREQ(codigo.attribute("xsi:type").value(), "xsd:string");
    EXPECT_EQ(namespaceOf(codigo), "");  // section-5 accessors are unqualified
    EXPECT_STREQ(op.child("limite").attribute("xsi:type").value(), "xsd:int");
    EXPECT_STREQ(op.child("limite").text().get(), "30");
    // The real key does reach the service; blanking concerns the log alone.
    EXPECT_STREQ(op.child("chave").text().get(), "segredo-123");
    // The key never reaches the log.
    ASSERT_FALSE(logged.empty());
    for (const auto& text : logged) EXPECT_EQ(text.find("segredo-123"), std::string::npos) << text;
}

// The x at the end of the two AS_ lines marks operations that are registered but cannot be called.
// Both the call and the plain building of the request text refuse them with logic_error, before
// anything is sent.
TEST(SoapClient, RpcRegisteredOnlyOperationsAndUnknownParametersAreRefused) {
    auto rpc = Module::load(kRpc);
    FakeSoapService service;
    Client client(*rpc, "IR", settingsFor(service));
    EXPECT_THROW(client.callValue("AS_Generica", {}), std::logic_error);
    EXPECT_THROW(client.requestText("AS_Executa", {}, false), std::logic_error);
    EXPECT_EQ(service.requests().size(), 0u);
    // The pattern for this interface is already a complete name with just the operation to fill
    // in, so the default Namespaces are enough.
    EXPECT_EQ(rpc->interface("IR")->action(*rpc->interface("IR")->operation("Consulta"), Namespaces{}),
              "urn:R-IR#Consulta");
    // A secret parameter does not go over plain http to a host the settings do not name.
    std::vector<Argument> args;
    args.push_back({"chave", "segredo-123"});
    // The settings list no host here, unlike in the test above, so the same parameter that was
    // accepted there is refused.
    EXPECT_THROW(client.callValue("Consulta", args), Error);
    EXPECT_EQ(service.requests().size(), 0u);
    std::vector<Argument> wrong;
    // One letter away from the declared chave. An unknown name is an error and not silently
    // dropped; otherwise the request would go out with the real parameter unset.
    wrong.push_back({"chaves", "x"});
    EXPECT_THROW(client.requestText("Consulta", wrong, false), std::invalid_argument);
    Client fx(fixture(), "IFixture", settingsFor(service));
    // The document style applies the same check to its parameter names.
    EXPECT_THROW(fx.requestText("Consulta", wrong, false), std::invalid_argument);
}
