{"format":"shader/1","name":"Legacy Shaders/Diffuse","queue":2000,"props":{"_Color":["color",[1,1,1,1]],"_MainTex":["texture","white"]}}
