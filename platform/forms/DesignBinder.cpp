#include "DesignBinder.h"

#include <map>
#include <set>

#include "DesignClasses.h"
#include "DesignParser.h"
#include "DesignProperties.h"
#include "TForm.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
AnsiString Ansi(std::string_view utf8) { return AnsiString(Utf8ToShiftJisLossy(utf8)); }

class Binder {
public:
    explicit Binder(TForm& form) : form_(form) {}

    void Bind(std::string_view designText, std::initializer_list<DesignBinding> bindings) {
        const DesignObject root = ParseDesign(designText);
        formName_ = root.name;
        if (root.className != TForm::DesignClass)
            Fail(root.name, root.line, "フォームのデザインのクラスは TForm でなければなりませんが、%s です",
                 {Ansi(root.className)});
        Collect(bindings);
        form_.Name = Ansi(root.name);
        form_.BeginLoading();
        Apply(form_, root, root.name);
        std::set<std::string_view> names{root.name};
        for (const DesignObject& child : root.children) {
            if (!names.insert(child.name).second)
                Fail(Path(child.name), child.line, "この名前のオブジェクトはほかにもあります");
            Create(child);
        }
        EndLoading(form_, root, root.name);
        for (const auto& [name, member] : members_)
            if (!member.bound)
                Fail(Path(name), 0, "メンバー %s (%s) に当たるオブジェクトがデザインにありません",
                     {Ansi(name), Ansi(member.binding->className)});
        for (const auto& [name, handler] : handlers_)
            if (!handler.used) Fail(formName_, 0, "ハンドラー %s はどのイベントにも結び付けられていません", {Ansi(name)});
    }

private:
    struct Member {
        const DesignBinding* binding;
        bool bound = false;
    };
    struct Handler {
        const DesignBinding* binding;
        bool used = false;
    };

    std::string Path(std::string_view name) const { return formName_ + "." + std::string(name); }

    // Every message starts with where the design went wrong; line 0 is the
    // design as a whole.
    [[noreturn]] void Fail(std::string_view path, int line, std::string_view utf8Template,
                           std::initializer_list<AnsiString> arguments = {}) const {
        const AnsiString where = line > 0 ? Format("%s (デザインの %s 行目): ", {Ansi(path), IntToStr(line)})
                                          : Format("%s: ", {Ansi(path)});
        throw Exception(where + Format(utf8Template, arguments));
    }

    void Collect(std::initializer_list<DesignBinding> bindings) {
        for (const DesignBinding& binding : bindings) {
            const bool isHandler = binding.className.empty();
            const bool fresh = isHandler ? handlers_.emplace(binding.name, Handler{&binding}).second
                                         : members_.emplace(binding.name, Member{&binding}).second;
            if (!fresh)
                Fail(formName_, 0, isHandler ? "ハンドラー %s が二度与えられています" : "メンバー %s が二度与えられています",
                     {Ansi(binding.name)});
        }
    }

    void Create(const DesignObject& object) {
        const std::string path = Path(object.name);
        if (!object.children.empty())
            Fail(path, object.children.front().line, "%s はオブジェクトを持てません", {Ansi(object.className)});
        TComponent* component = CreateDesignComponent(object.className, &form_);
        if (!component) Fail(path, object.line, "クラス %s はありません", {Ansi(object.className)});
        const auto member = members_.find(object.name);
        if (member == members_.end())
            Fail(path, object.line, "このオブジェクト (%s) を受け取るメンバーがありません", {Ansi(object.className)});
        if (member->second.binding->className != object.className)
            Fail(path, object.line, "メンバーは %s ですが、デザインのオブジェクトは %s です",
                 {Ansi(member->second.binding->className), Ansi(object.className)});
        component->Name = Ansi(object.name);
        component->BeginLoading();
        Apply(*component, object, path);
        EndLoading(*component, object, path);
        member->second.binding->assign(component);
        member->second.bound = true;
    }

    void Apply(TComponent& component, const DesignObject& object, const std::string& path) {
        DesignProperties properties;
        component.DefineProperties(properties);
        for (const DesignProperty& property : object.properties) {
            const std::string propertyPath = path + "." + property.key;
            if (TNotifyEvent* event = properties.FindEvent(property.key)) {
                if (property.value.kind != DesignValue::Kind::Identifier)
                    Fail(propertyPath, property.line, "ハンドラーの名前が要りますが、%s です",
                         {Ansi(DescribeValue(property.value))});
                const auto handler = handlers_.find(property.value.text);
                if (handler == handlers_.end())
                    Fail(propertyPath, property.line, "ハンドラー %s が与えられていません", {Ansi(property.value.text)});
                *event = handler->second.binding->handler;
                handler->second.used = true;
                continue;
            }
            const DesignProperties::Setter* setter = properties.FindValue(property.key);
            if (!setter)
                Fail(propertyPath, property.line, "%s にプロパティ %s はありません",
                     {Ansi(object.className), Ansi(property.key)});
            try {
                (*setter)(property.value);
            } catch (const Exception& error) {
                Fail(propertyPath, property.line, "%s", {error.Message()});
            }
        }
    }

    void EndLoading(TComponent& component, const DesignObject& object, const std::string& path) {
        try {
            component.EndLoading();
        } catch (const Exception& error) {
            Fail(path, object.line, "%s", {error.Message()});
        }
    }

    TForm& form_;
    std::string formName_;
    std::map<std::string_view, Member> members_;
    std::map<std::string_view, Handler> handlers_;
};
}  // namespace

void BindDesign(TForm& form, std::string_view designText, std::initializer_list<DesignBinding> bindings) {
    Binder(form).Bind(designText, bindings);
}
